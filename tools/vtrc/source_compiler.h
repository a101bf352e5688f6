// Compiles resource sources (.vrc) into resources: (type name, id, bytes).
//
// The language, one item after another:
//   module "R-AZOD"                 the module's name, kept in the image
//   description "r-azod.vlx"        its description text
//   define NAME 123                 a named number, usable wherever a number is
//                                   (in this file and the files compiled after it)
//   include "commands.vrh"          compiles that file here (named relative to
//                                   this one; once per run), to share defines
//   align 32                        resources that follow are zero-filled to a
//                                   multiple of 32 bytes (align 1: no filling)
//   resource TYPE 1000 [align N] {  a resource of a type name (up to 8
//       byte 1 2 3                  characters: letters, digits, _ and #) and
//       word 0 0xE010 -1            a numeric id, its bytes made of fields:
//       long 0x00FFFFFF               byte/word/long: 8/16/32-bit little-endian
//       code "Ttl1"                   code: a four-character code as a long,
//       string "Title"                  so "Ttl1" is stored as "1ltT"
//       chars "1FIL"                  string: text and a zero byte
//       zeros 6                       chars: text without a zero byte
//   }                                 zeros: that many zero bytes
//   resource MENU "TITL" { ... }    a resource may have a name instead of
//                                   an id (up to 31 letters, digits and _;
//                                   kept in upper case); menu and dialog too
//   strings {                       a string table: one STRING resource per
//       10001 "Text"                entry, holding the text (no zero byte)
//   }
// Standard types are written by name (MENU, DIALOG, RCDATA); the kernel's
// RT_ numbers find them. Text is 8-bit Windows text: bytes above 127 are
// written as \xHH.
// Strings take the escapes \r \n \t \0 \\ \" \xHH; adjacent literals join.
// Comments run from "//" to the end of the line.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "source_lexer.h"

namespace vtrc {

constexpr size_t kMaxTypeName = 8;
constexpr size_t kMaxResourceName = 31;
constexpr const char* kStringType = "STRING";

struct Resource {
    std::string type;
    int32_t id = 0;
    std::string name;   // upper case; empty for a numbered resource
    std::vector<uint8_t> bytes;
    std::string file;
    int line = 0;
};

constexpr size_t kMaxIncludes = 256;

struct CompiledResources {
    std::string moduleName;
    std::string description;
    std::vector<Resource> resources;
    std::map<std::string, int64_t> defines;   // shared by every file of a run
    std::set<std::string> included;
};

// Adds the resources of one source to `into`. Returns false with the first
// error (file and line) on malformed input or a type and id used twice.
bool CompileSource(const std::string& source, const std::string& file, CompiledResources* into, SourceError* error);

}  // namespace vtrc
