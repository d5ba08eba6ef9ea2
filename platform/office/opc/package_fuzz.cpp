// Arbitrary bytes into the package reader: every part is read, parsed and its relationships
// resolved, then the first part parsed is marked edited and the package saved, which must open
// again with the same parts. Nothing may crash, leak or run away with memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/office/opc/package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto package = opc::Package::OpenMemory(std::string(reinterpret_cast<const char*>(data), size));
  if (!package) return 0;
  const std::vector<std::string> names = (*package)->PartNames();
  std::string edited;
  for (const std::string& name : names) {
    if ((*package)->PartXml(name) && edited.empty()) edited = name;
    static_cast<void>((*package)->PartBytes(name));
    (*package)->Relationships(name);
    (*package)->ContentType(name);
  }
  (*package)->Relationships("");
  if (!edited.empty()) (*package)->MarkChanged(edited);
  opc::StringSink saved;
  if (!(*package)->WriteTo(saved)) return 0;  // a damaged part fails the save with its reason
  auto again = opc::Package::OpenMemory(saved.bytes());
  if (!again || (*again)->PartNames().size() != names.size()) std::abort();
  return 0;
}
