// Host strings: the string list of the current resource file, the TEXT
// message templates with argument substitution, and decimal conversion.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "host/memory.h"

// Resource files: the host's own and each loaded module's. The plug-in makes
// its own current around every use of its resources and restores the last.
int16_t GetCurrentResFile();
void UseResFile(int16_t resFile);

// Copies string 10000 + index of the current resource file (string list
// `list`, which is 19000 for the plug-in) into buffer as zero-terminated text
// of at most 255 characters; an unknown string gives "".
void GetIndexedString(char* buffer, int16_t list, int16_t index);

// One argument of a TEXT template: a number or a text.
struct TextArgument {
    TextArgument(int32_t number) : isText(false), number(number), text(nullptr) {}
    TextArgument(const char* text) : isText(true), number(0), text(text) {}
    bool isText;
    int32_t number;
    const char* text;
};

// The message of TEXT template `id` with "^n" replaced by argument n (a
// number in decimal or a text), "/n" by text argument n and "%%" by "%", in a
// new block holding the text without a terminator; 0 when there is no such
// template or no memory.
Handle GetTextResource(int16_t id, int16_t reserved, std::initializer_list<TextArgument> arguments);

void NumToString(int32_t value, char* out);
int32_t StringToNum(const char* text);
