// What a file in an old format costs at load beside its package twin: a conversion that starts
// the converter (the first of a grading run), one handed to the converter already running (every
// later one of the run), and the package it makes opened and its text part read (what the twin
// costs); and a candidate's three such files with and without a grading run. Each skips where
// LibreOffice is not installed.
//   office_convert_benchmark
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/office/common/convert.h"
#include "platform/office/common/testing/converter.h"
#include "platform/office/opc/package.h"

namespace {

namespace fs = std::filesystem;

struct Legacy {
  fs::path file;
  office::PackageFormat format;
  const char* part;
};

const Legacy kFiles[] = {
    {fs::path(KIRV_CONVERT_TESTDATA) / "legacy_book.xls", office::PackageFormat::Xlsx,
     "xl/sharedStrings.xml"},
    {fs::path(KIRV_WORD_TESTDATA) / "suite_legacy.doc", office::PackageFormat::Docx,
     "word/document.xml"},
};

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

office::ConvertOptions Options() {
  office::ConvertOptions options;
  options.timeLimit = std::chrono::minutes(10);
  return options;
}

bool Ready(benchmark::State& state, const Legacy& legacy) {
  const std::string missing = office::testing::ConverterMissing(legacy.format);
  if (missing.empty()) return true;
  state.SkipWithError(missing.c_str());
  return false;
}

void BM_FirstConversionOfARun(benchmark::State& state) {
  const Legacy& legacy = kFiles[state.range(0)];
  if (!Ready(state, legacy)) return;
  const std::string bytes = Read(legacy.file);
  for (auto _ : state) {
    office::Converter converter;
    base::Result<std::string> package =
        converter.Convert(bytes, legacy.file.filename().string(), legacy.format, Options());
    if (!package) state.SkipWithError(package.error().message.c_str());
    benchmark::DoNotOptimize(package);
    state.PauseTiming();
    converter.End();  // ending it is no part of a conversion
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstConversionOfARun)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LaterConversionOfARun(benchmark::State& state) {
  const Legacy& legacy = kFiles[state.range(0)];
  if (!Ready(state, legacy)) return;
  const std::string bytes = Read(legacy.file);
  office::Converter converter;
  if (!converter.Convert(bytes, "warm" + legacy.file.extension().string(), legacy.format,
                         Options()))
    state.SkipWithError("the converter did not start");
  for (auto _ : state) {
    base::Result<std::string> package =
        converter.Convert(bytes, legacy.file.filename().string(), legacy.format, Options());
    if (!package) state.SkipWithError(package.error().message.c_str());
    benchmark::DoNotOptimize(package);
  }
}
BENCHMARK(BM_LaterConversionOfARun)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);

// A candidate with three files in old formats, each converted by its own call as each control
// makes it: without a grading run each call starts a converter; within one, the first does.
void BM_ThreeFilesOfACandidate(benchmark::State& state) {
  for (const Legacy& legacy : kFiles)
    if (!Ready(state, legacy)) return;
  const Legacy* three[] = {&kFiles[0], &kFiles[1], &kFiles[0]};
  for (auto _ : state) {
    std::optional<office::ConversionRun> run;
    if (state.range(0) == 1) run.emplace();
    for (const Legacy* legacy : three) {
      base::Result<std::string> package = office::ConvertBytesToPackage(
          Read(legacy->file), legacy->file.filename().string(), legacy->format, Options());
      if (!package) state.SkipWithError(package.error().message.c_str());
      benchmark::DoNotOptimize(package);
    }
    state.PauseTiming();
    run.reset();  // ending it is no part of a conversion
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ThreeFilesOfACandidate)
    ->ArgName("run")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

void BM_PackageTwinOpened(benchmark::State& state) {
  const Legacy& legacy = kFiles[state.range(0)];
  if (!Ready(state, legacy)) return;
  const base::Result<std::string> twin = office::ConvertBytesToPackage(
      Read(legacy.file), legacy.file.filename().string(), legacy.format, Options());
  if (!twin) {
    state.SkipWithError(twin.error().message.c_str());
    return;
  }
  for (auto _ : state) {
    auto opened = opc::Package::OpenMemory(*twin);
    if (!opened) state.SkipWithError(opened.error().message.c_str());
    benchmark::DoNotOptimize((*opened)->PartBytes(legacy.part));
  }
}
BENCHMARK(BM_PackageTwinOpened)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
