// The scrap: what the user cut or copied, one item per four-character type,
// kept on the platform clipboard. "TEXT" is CF_TEXT, so text copied here
// reaches the desktop and the desktop's text can be pasted; any other type
// is a registered clipboard format named by its code. Each call opens the
// clipboard for the host's frame window itself, or, when the caller already
// holds it open (OpenClipboard ... CloseClipboard around PutScrapData),
// works inside the caller's opening.
#pragma once

#include <cstdint>

#include "host/dispatch.h"
#include "host/memory.h"

constexpr uint32_t kScrapTextType = FourCharCode("TEXT");
constexpr uint32_t kScrapRecordsType = FourCharCode("1Tzq");   // the title's object records

constexpr int16_t kNoScrapError = -100;      // the clipboard could not be used
constexpr int16_t kScrapParamError = -50;    // a negative size, or no bytes for a positive one

// Empties the scrap, every type at once. 0 when done, else kNoScrapError.
int16_t ClearScrap();

// Adds an item of `size` bytes of `type`, replacing an item of the same type
// and leaving items of other types. Text is cut at a zero byte, as CF_TEXT
// ends there. 0 when done; kMemFullError, kNoScrapError or kScrapParamError
// with the scrap as it was.
int16_t PutScrapData(int32_t size, uint32_t type, const void* bytes);

// The length of the item of `type`, 0 when the scrap holds none. With a
// block, the block is resized to the item's length and receives its bytes;
// when the block cannot take them (no memory, a locked block that must grow)
// the result is that error (kMemFullError, kNilHandleError), the block keeps
// its bytes and the scrap its item. With block 0 it only asks, and the
// result is never negative. *offset (when given) receives the item's offset
// within the scrap, always 0 here.
int32_t GetScrapData(Handle block, uint32_t type, int32_t* offset);
