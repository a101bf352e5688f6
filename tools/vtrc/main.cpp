// vtrc: compiles resource sources into one resource image.
//   vtrc -o OUT.vtres SOURCE.vrc...
// Errors go to standard error as "file:line: error: message"; status 1.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image_writer.h"
#include "source_compiler.h"

// Compiles every source on the command line, in order, into one shared CompiledResources, then
// writes the image built from it. Sharing lets a later source use names defined in an earlier one,
// and makes a type and id used in two sources an error. The first failure ends the run before the
// output is touched. Status 2 means wrong usage, 1 a failed read, compile or write.
int main(int argc, char** argv) {
    std::string output;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc)
            output = argv[++i];
        else
            sources.push_back(arg);
    }
    // When -o is given more than once, the last one wins.
    if (output.empty() || sources.empty()) {
        std::fprintf(stderr, "usage: vtrc -o OUT.vtres SOURCE.vrc...\n");
        return 2;
    }
    vtrc::CompiledResources compiled;
    for (const std::string& path : sources) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: error: cannot read the file\n", path.c_str());
            return 1;
        }
        const std::string text(std::istreambuf_iterator<char>(in), {});
        vtrc::SourceError error;
        if (!vtrc::CompileSource(text, path, &compiled, &error)) {
            std::fprintf(stderr, "%s\n", error.Describe().c_str());
            return 1;
        }
    }
    const std::vector<uint8_t> image = vtrc::BuildImage(compiled);
    // The image goes to a neighbouring file first, so a failed compile or open leaves an earlier
    // output as it was.
    const std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        if (!out) {
            std::fprintf(stderr, "%s: error: cannot write the file\n", output.c_str());
            std::remove(temporary.c_str());
            return 1;
        }
    }
    // The block above has closed the stream by now, so the rename acts on a finished file.
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "%s: error: cannot write the file\n", output.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
