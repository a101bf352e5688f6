// Tokens of the resource source language (.vrc): words, numbers, string
// literals (adjacent literals join) and braces, each with its line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vtrc {

enum class TokenKind { kWord, kNumber, kString, kOpenBrace, kCloseBrace, kEnd };

struct Token {
    TokenKind kind = TokenKind::kEnd;
    std::string text;     // a word, or the bytes of a string after escapes
    int64_t number = 0;
    int line = 0;
};

struct SourceError {
    std::string file;
    int line = 0;
    std::string message;
    std::string Describe() const { return file + ":" + std::to_string(line) + ": error: " + message; }
};

// Splits a source into tokens. Comments run from "//" to the end of the line.
// Returns false and fills `error` at the first malformed token.
bool Tokenize(const std::string& source, const std::string& file, std::vector<Token>* tokens, SourceError* error);

}  // namespace vtrc
