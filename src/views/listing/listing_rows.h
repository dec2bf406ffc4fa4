#pragma once
// What the listing paints on each visible row: the row's tint (fast lines and the selected
// range), the plunge mark of its gutter, whether it is the cursor row, and its text cut into
// pieces by colour. Colours are ARGB.

#include <cstdint>
#include <string>
#include <vector>

class IListingSource;
class TListing;

constexpr uint32_t LISTING_BACKGROUND = 0xFFF0F4FF;
constexpr uint32_t LISTING_FAST = 0xFFD8FFE8;
constexpr uint32_t LISTING_FAST_SELECTED = 0xFFF0FF70;
constexpr uint32_t LISTING_SELECTED = 0xFFFFFFC0;
constexpr uint32_t LISTING_CURSOR = 0xFFFF8090;
constexpr uint32_t LISTING_MARK_BIT30 = 0xFFFF20FF;
constexpr uint32_t LISTING_MARK_BIT31 = 0xFFA080FF;
constexpr uint32_t LISTING_MARK_OTHER = 0xFFFFA000;
constexpr uint32_t LISTING_TEXT = 0xFF004830;
constexpr uint32_t LISTING_TEXT_CURSOR = 0xFF000000;
constexpr uint32_t LISTING_KIND_CODE = 0xFF1818C0;
constexpr uint32_t LISTING_KIND_NOTE = 0xFFB0B0B0;
constexpr uint32_t LISTING_KIND_VALUE = 0xFF280000;
constexpr uint32_t LISTING_KIND_NUMBER = 0xFF205060;
constexpr uint32_t LISTING_KIND_UNSUPPORTED = 0xFFB05050;

// The text of a line no cached block holds.
constexpr const char* LISTING_MISSING_TEXT = "???";

// The syntax colours, and the numbers of value words in a colour of their own.
struct TListingStyle {
  bool Runs = true;
  bool Numbers = false;
};

struct TListingPiece {
  int Start = 0;
  int Length = 0;
  uint32_t Colour = 0;
  bool operator==(const TListingPiece&) const = default;
};

struct TListingRow {
  int Line = 0;
  uint32_t Fill = 0;  // 0: the background
  uint32_t Mark = 0;  // 0: no mark
  bool Cursor = false;
  std::string Text;
  std::vector<TListingPiece> Pieces;
};

// The colour of a plunge mark from its record's flag bits.
uint32_t ListingMarkColour(uint32_t bits);

// The visible rows from the top line.
std::vector<TListingRow> PlanListingRows(const TListing& listing, IListingSource& source,
                                         const TListingStyle& style);
