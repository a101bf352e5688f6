// The host's "NEDIT" class: a single-line edit that holds a signed decimal
// number. It takes digits, and a minus sign as the first character; any
// other typed character, or a paste that would leave something else than a
// number, is refused with a beep. Everything else behaves as the "edit"
// control (EN_CHANGE, EM_SETSEL, SetDlgItemInt and GetDlgItemInt).
#pragma once

#include "platform/types.h"

inline const char* const kNumericEditClassName = "NEDIT";

// Registers the class for every instance; TRUE when it is registered now.
BOOL RegisterNumericEditClass();

// Whether `text` is what the field may hold: empty, "-", or an optional
// minus sign and digits.
bool IsNumericFieldText(const char* text);
