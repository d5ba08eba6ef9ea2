// Test helpers for the real converter (LibreOffice): whether it is installed with the module a
// format needs, so the tests that run it skip, saying why, on a machine without it; and files it
// saves in the binary formats, made when such a test runs.
#pragma once

#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/office/common/convert.h"
#include "platform/office/common/converter_sandbox.h"
#include "platform/win/process.h"

namespace office::testing {

// The time a test gives one conversion by the real converter: on a loaded machine its start alone
// can take minutes, and the wait ends as soon as the conversion does. CTest gives these tests a
// time of their own (label "converter") above it.
inline constexpr std::chrono::milliseconds kConversionTimeLimit = std::chrono::minutes(10);

// Empty when the real converter is installed for the format; else why not.
inline std::string ConverterMissing(PackageFormat format) {
  base::Status ready = ConverterReady(format);
  return ready ? std::string() : ready.error().message;
}

// A presentation of one slide with this text as a flat document, which LibreOffice saves in
// the binary format with SaveWithLibreOffice (a saved one is too large to keep as test data).
inline std::string FlatPresentation(std::string_view text) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
         "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
         "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
         "office:version=\"1.2\" "
         "office:mimetype=\"application/vnd.oasis.opendocument.presentation\">"
         "<office:body><office:presentation><draw:page draw:name=\"page1\">"
         "<draw:frame svg:x=\"2cm\" svg:y=\"2cm\" svg:width=\"20cm\" svg:height=\"3cm\">"
         "<draw:text-box><text:p>" +
         std::string(text) +
         "</text:p></draw:text-box></draw:frame></draw:page></office:presentation></office:body>"
         "</office:document>\n";
}

// A text document of one paragraph holding `text` and a picture linked (not embedded) to `url`,
// as a flat document LibreOffice saves in the binary format with SaveWithLibreOffice.
inline std::string FlatTextWithLinkedPicture(std::string_view text, std::string_view url) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
         "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
         "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.2\" "
         "office:mimetype=\"application/vnd.oasis.opendocument.text\">"
         "<office:body><office:text><text:p>" +
         std::string(text) +
         "<draw:frame draw:name=\"pic\" text:anchor-type=\"as-char\" svg:width=\"2cm\" "
         "svg:height=\"2cm\"><draw:image xlink:href=\"" +
         std::string(url) +
         "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>"
         "</text:p></office:text></office:body></office:document>\n";
}

// A valid PNG of one white pixel.
inline std::string OnePixelPng() {
  static constexpr unsigned char kPng[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
      0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
      0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x08,
      0xD7, 0x63, 0xF8, 0xFF, 0xFF, 0x3F, 0x00, 0x05, 0xFE, 0x02, 0xFE, 0xDC, 0xCC, 0x59,
      0xE7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  return std::string(reinterpret_cast<const char*>(kPng), sizeof kPng);
}

// Has LibreOffice save `source` (a file in `outdir`) as `target` ("ppt:MS PowerPoint 97") into
// `outdir`, in the converter's sandbox with `outdir` as its scratch folder and a profile of its
// own there; the saved file, or why there is none. The wait ends when it does, however loaded the
// machine.
inline base::Result<std::filesystem::path> SaveWithLibreOffice(
    const std::filesystem::path& source, const std::string& target,
    const std::filesystem::path& outdir) {
  std::error_code ec;
  const std::filesystem::path program =
      std::filesystem::canonical(win::FindHostProgram("soffice"), ec);
  if (ec) return base::Error::Of("no soffice on this machine");
  for (const char* folder : {"tmp", "home", "run"})
    std::filesystem::create_directories(outdir / folder, ec);
  const base::Result<std::vector<std::string>> argv =
      SandboxedCommand(SandboxPlan{"bwrap", outdir, program.parent_path()},
                       {program.string(), "--headless", "--norestore",
                        "-env:UserInstallation=file://" + (outdir / "profile").string(),
                        "--convert-to", target, "--outdir", outdir.string(), source.string()});
  if (!argv) return argv.error();
  base::Result<int> pid = win::StartHostProgram(
      *argv, win::HostProgramPlace{outdir / "soffice.log", outdir, SandboxEnvironment(outdir)});
  if (!pid) return pid.error();
  base::Result<int> status = win::WaitForProcess(*pid, std::chrono::minutes(10));
  if (!status && status.error().code == ETIMEDOUT) {
    win::TerminateProcessGroup(*pid);
    (void)win::WaitForProcess(*pid, std::chrono::minutes(1));
  }
  if (!status || *status != 0)
    return base::Error::Of("LibreOffice could not save ", source.string());
  const std::filesystem::path saved =
      outdir / (source.stem().string() + "." + target.substr(0, target.find(':')));
  if (!std::filesystem::exists(saved))
    return base::Error::Of("LibreOffice saved no ", saved.string());
  return saved;
}

}  // namespace office::testing
