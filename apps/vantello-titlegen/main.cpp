// vantello-titlegen: writes the example title files into a folder, through
// the title document's own operations and WriteTitleFile.
//
//   vantello-titlegen OUTPUT_FOLDER
//
// The committed files in examples/ are its output; run it again after a
// change to the examples and commit the result.
#include <cstdio>
#include <cstring>
#include <string>

#include "document/title_file.h"
#include "example_titles.h"
#include "host/files.h"
#include "host/memory.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs("usage: vantello-titlegen OUTPUT_FOLDER\n"
                   "Writes the example title files (*.vnt) into OUTPUT_FOLDER.\n",
                   argc == 2 && std::strcmp(argv[1], "--help") == 0 ? stdout : stderr);
        return argc == 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
    }
    int count = 0;
    const titlegen::ExampleTitle* examples = titlegen::ExampleTitles(&count);
    for (int i = 0; i < count; ++i) {
        const std::string path = std::string(argv[1]) + "/" + examples[i].fileName;
        Handle title = examples[i].build();
        const FileRef ref = NewFileRef(path.c_str());
        const int16_t result = title != nullptr && ref != 0 ? title::WriteTitleFile(ref, title) : -1;
        if (title != nullptr) DisposeBlock(title);
        if (ref != 0) ReleaseFileRef(ref);
        if (result != 0) {
            std::fprintf(stderr, "vantello-titlegen: cannot write %s (%d)\n", path.c_str(), result);
            return 1;
        }
        std::printf("%s: %s\n", path.c_str(), examples[i].description);
    }
    return 0;
}
