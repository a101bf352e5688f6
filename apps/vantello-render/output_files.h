// Output that appears whole or not at all: each file is written under a
// temporary name beside its final one and renamed only when every file is
// complete; on failure (or if never committed) the temporaries are removed.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class OutputFiles {
public:
    OutputFiles() = default;
    ~OutputFiles();
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;

    // A stream for the final path, or null with errno set.
    FILE* Open(const std::string& finalPath);
    // Closes every stream and renames them all; false (and nothing left
    // behind) if any close or rename fails.
    bool Commit(std::string* error);

private:
    struct Pending {
        std::string finalPath;
        std::string temporaryPath;
        FILE* stream;
    };
    void Discard();
    std::vector<Pending> pending_;
};

// The name of frame `number` (from 1) of a numbered PNG sequence:
// "out.png" -> "out-0001.png"; a name without an extension gets the number at its end.
std::string NumberedPath(const std::string& path, int number);
