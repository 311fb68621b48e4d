// The stored-text shift of card pages: cards are held plain in memory and partly shifted
// on disk. A set is shifted in the store direction right before its pages are written and
// in the load direction right after they are read.
#pragma once

#include "core/card_page.h"

#include <cstdint>

namespace pw {

// The amounts every reader and writer of card files uses.
inline constexpr int16_t kCardShiftStore = 7;
inline constexpr int16_t kCardShiftLoad = -kCardShiftStore;

// A card is stored shifted as a whole or plain as a whole: shifted when page 1's page count
// is 1 to 10 and every page up to it names a project. Every read and write of a card follows
// this one rule, so they always agree on a card's form.
bool CardIsStoredShifted(const CardSet& set);

// Shifts the shifted fields of every page of `set` by `delta` (kCardShiftStore before a
// write, kCardShiftLoad after a read); a card stored plain is left as it is.
void ShiftCardSet(CardSet& set, int delta);

// The shift of ShiftCardSet on one page of a card stored shifted (CardIsStoredShifted).
void ShiftCardPage(CardPage& page, int delta);

// The same on the CardPage::kRecordSize packed bytes of a page at `bytes`, as a card file
// holds them.
void ShiftStoredPageBytes(char* bytes, int delta);

// ShiftStoredPageBytes(page, kCardShiftStore) of the plain packed bytes of a page of a card
// stored shifted, given the same page as it was read: `readPlain` its bytes after the load
// shift, `readStored` its bytes on disk (readPlain is the load shift of readStored). The
// stored form of a field that has not changed since is the read stored bytes, left-aligned, so
// only the stretches of fields that changed are shifted again; the result is the same.
// `storedAligned`: every shifted field of readStored is left-aligned already (a page as a save
// stored it), so the fields taken from it are not looked at again. `readBack` (optional), a
// copy of the plain bytes of `page`, becomes what a read of the result gives back
// (AlignPlainPageBytes), on the condition that readPlain is such a read too.
void StorePageBytesSince(char* page, const char* readPlain, const char* readStored,
                         bool storedAligned = false, char* readBack = nullptr);

// The plain packed bytes of a page of a card stored shifted, turned into what a read of their
// stored form gives back (ShiftStoredPageBytes by kCardShiftStore, then by kCardShiftLoad):
// the shift trims and left-aligns, so that is the text of every shifted field left-aligned.
void AlignPlainPageBytes(char* page);

}  // namespace pw
