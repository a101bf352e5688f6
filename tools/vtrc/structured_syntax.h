// The MENU and DIALOG resources written in their own syntax:
//
//   menu 900 {                               dialog 200 10 10 200 120 {
//       popup "&File" {                          style 0x80C80080       (numbers OR'ed)
//           item "&New\tCtrl+N" 101              caption "Size"
//           separator                            font 8 "MS Sans Serif"
//           item "E&xit" 102 grayed              control edit 10 "" 50 6 60 12 0x50810080
//       }                                        control button 1 "OK" 40 90 50 14 0x50010001
//       item "&Help" 3 checked                   control "MyClass" 5 "x" 0 0 10 10 0x50000000
//   }                                        }
//
// An item takes the words grayed, disabled, checked, break and barbreak
// after its command. Control classes button, edit, static, listbox and
// scrollbar are written as their one-byte codes; any other class as its
// name. The bytes are those platform/include/platform/menus.h and dialogs.h
// describe.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "source_lexer.h"

namespace vtrc {

// What the two syntaxes need of the compiler reading the tokens.
struct TokenCursor {
    std::function<const Token&()> peek;
    std::function<const Token&()> take;
    std::function<bool(int64_t lowest, int64_t highest, int64_t* out)> number;
    std::function<bool(std::string* out)> string;
    std::function<bool(const Token& at, const std::string& message)> fail;
    // True when the next token starts a number (a literal or a defined name).
    std::function<bool()> startsNumber;
};

// Both read from after the id (and, for a dialog, its rectangle) through
// the closing brace.
bool CompileMenuBody(TokenCursor& in, std::vector<uint8_t>* bytes);
bool CompileDialogBody(TokenCursor& in, std::vector<uint8_t>* bytes);

}  // namespace vtrc
