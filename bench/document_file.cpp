// Writing, reading and checking a full configuration file: every rung used, every name set, every
// message filled.
#include "base/RuntimeError.h"
#include "document/ConfigFile.h"
#include "document/DocumentTestSupport.h"
#include "document/c3318m200.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

using namespace km391;

// A folder of its own under the temporary folder, removed at exit.
const std::string& BenchFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/km391-bench-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made == nullptr)
            std::abort();
        std::string path = made;
        static std::string forCleanup = path;
        std::atexit([] {
            const std::string cmd = "rm -rf '" + forCleanup + "'";
            [[maybe_unused]] const int rc = std::system(cmd.c_str());
        });
        return path;
    }();
    return folder;
}

void BM_FileText(benchmark::State& state)
{
    const auto doc = FullDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->FileText());
}
BENCHMARK(BM_FileText)->Unit(benchmark::kMicrosecond);

// The whole write: temporary file, flush to disk, move over the target.
void BM_WriteFile(benchmark::State& state)
{
    const auto doc = FullDocument();
    const std::string path = BenchFolder() + "/write.ztr";
    for (auto _ : state)
        doc->WriteFile(path);
}
BENCHMARK(BM_WriteFile)->Unit(benchmark::kMicrosecond);

// The same in a folder that holds many other files: each save looks through the folder for the
// temporary files an unfinished save of the same document left behind.
void BM_WriteFileInACrowdedFolder(benchmark::State& state)
{
    const std::string folder = BenchFolder() + "/crowded-" + std::to_string(state.range(0));
    ::mkdir(folder.c_str(), 0755);
    for (int i = 0; i < state.range(0); ++i)
        std::ofstream(folder + "/other " + std::to_string(i) + ".ztr") << "x";
    const auto doc = FullDocument();
    const std::string path = folder + "/write.ztr";
    for (auto _ : state)
        doc->WriteFile(path);
}
BENCHMARK(BM_WriteFileInACrowdedFolder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Opening as the shell does: read the file, take the version line, defaults, then the items.
void BM_ReadFile(benchmark::State& state)
{
    const std::string path = BenchFolder() + "/read.ztr";
    FullDocument()->WriteFile(path);
    for (auto _ : state) {
        ConfigFileReader file = ConfigFileReader::Open(path);
        file.ReadItem();
        auto doc = std::make_unique<c3318m200>();
        doc->DefaultAll();
        doc->ReadFile(file, "2.30");
        benchmark::DoNotOptimize(doc.get());
    }
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMicrosecond);

void BM_CheckFile(benchmark::State& state)
{
    const auto doc = FullDocument();
    const std::string path = BenchFolder() + "/check.ztr";
    doc->WriteFile(path);
    for (auto _ : state) {
        bool changed = doc->CheckFile(path);
        if (changed)
            state.SkipWithError("an unchanged document counted as changed");
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_CheckFile)->Unit(benchmark::kMicrosecond);

// A damaged or foreign file of 64 MB whose comments far outgrow their box: one word, or 22 million
// short lines. Opening it is refused (error 6) after one pass over its bytes. Run alone under
// /usr/bin/time -v to see the peak memory:
//     bench_document_file --benchmark_filter=BM_RefuseOverlongComments
void BM_RefuseOverlongComments(benchmark::State& state)
{
    const bool lines = state.range(0) != 0;
    const std::string path = BenchFolder() + (lines ? "/lines.ztr" : "/word.ztr");
    {
        auto doc = std::make_unique<c3318m200>();
        doc->DefaultAll();
        constexpr std::size_t size = 64u << 20;
        if (lines) {
            doc->AppComments.reserve(size);
            while (doc->AppComments.size() + 3 <= size)
                doc->AppComments += "x\r\n";
        } else {
            doc->AppComments.assign(size, 'w');
        }
        doc->WriteFile(path);
    }
    for (auto _ : state) {
        ConfigFileReader file = ConfigFileReader::Open(path);
        file.ReadItem();
        auto doc = std::make_unique<c3318m200>();
        doc->DefaultAll();
        try {
            doc->ReadFile(file, "2.30");
            state.SkipWithError("a file with 64 MB of comments was read");
            break;
        } catch (const RuntimeError& error) {
            if (error.number() != ErrOverflow) {
                state.SkipWithError("refused with another error than 6");
                break;
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (64 << 20));
}
BENCHMARK(BM_RefuseOverlongComments)->ArgName("lines")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
