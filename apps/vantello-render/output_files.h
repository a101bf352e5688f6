// Output that appears whole or not at all: each file is an OutputFile
// (written aside and renamed over a regular file, directly to a device or
// FIFO, through a link to the file it names), and all of them are committed
// only once every one is complete; on failure (or if never committed) the
// temporaries are removed.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/output_file.h"

class OutputFiles {
public:
    OutputFiles() = default;
    ~OutputFiles();
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;

    // A stream for the final path, or null with the reason in *error.
    FILE* Open(const std::string& finalPath, std::string* error);
    // Flushes every stream and commits the files; false (with nothing of a
    // regular file left behind) if any of them fails.
    bool Commit(std::string* error);

private:
    struct Pending {
        std::string finalPath;
        OutputFile output;
        FILE* stream = nullptr;   // over a duplicate of the output's descriptor
    };
    void Discard();
    std::vector<std::unique_ptr<Pending>> pending_;
};

// The name of frame `number` (from 1) of a numbered PNG sequence:
// "out.png" -> "out-0001.png"; a name without an extension gets the number at its end.
std::string NumberedPath(const std::string& path, int number);
