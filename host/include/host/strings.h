// Host strings: the string list of the current resource file, the TEXT
// message templates with argument substitution, and decimal conversion.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "host/memory.h"

// Resource files (host/resource_files.h opens them): the host's own and each
// loaded module's. The plug-in makes its own current around every use of its
// resources and restores the last. An unknown file leaves the current one.
int16_t GetCurrentResFile();
void UseResFile(int16_t resFile);

// Copies string 10000 + index of the current resource file (string list
// `list`, which is 19000 for the plug-in) into buffer as zero-terminated text
// of at most 255 characters (the buffer holds 256); an unknown string gives "".
void GetIndexedString(char* buffer, int16_t list, int16_t index);

// One argument of a TEXT template: a number or a text.
struct TextArgument {
    TextArgument(int32_t number) : isText(false), number(number), text(nullptr) {}
    TextArgument(const char* text) : isText(true), number(0), text(text) {}
    bool isText;
    int32_t number;
    const char* text;
};

// The message of TEXT template `id` (the word 3, a code text, the message)
// with "^n" replaced by argument n (a number in decimal or a text), "/n" by
// text argument n (n from 0 to 5; a missing argument shows nothing) and "%%"
// by "%", in a new block holding the text without a terminator; 0 when there
// is no such template or no memory.
Handle GetTextResource(int16_t id, int16_t reserved, std::initializer_list<TextArgument> arguments);

// Decimal text of a value (at most 12 bytes with the zero).
void NumToString(int32_t value, char* out);
// The value of leading decimal digits (after blanks and a sign), saturated to
// 32 bits; 0 when there are none.
int32_t StringToNum(const char* text);
