#pragma once

#include "store/PropertyList.h"

#include <QColor>

#include <optional>
#include <vector>

namespace ledgora::ui {

// The colour of an element of the settings dictionary's colour list: an archived colour in
// any of the colour spaces the archive holds. None for an element that is no colour.
std::optional<QColor> colorFromArchive(const PlistValue& element);
// A colour as the colour list stores it: archived in calibrated RGB, with its alpha.
PlistValue archiveOfColor(const QColor& colour);

// One colour per category: element i of the colour list where it is a colour, else the colour
// the category would get in a new colour list of `categoryCount` categories (the colour cycle,
// the last one gray), so lists of different lengths still give every category a colour.
std::vector<QColor> categoryColors(const PlistArray& colorList, int categoryCount);

// The colour list with category `category`'s colour replaced; a list shorter than
// `categoryCount` is completed first with the colours the categories are shown in.
PlistArray colorListWithColor(const PlistArray& colorList, int categoryCount, int category,
                              const QColor& colour);

}  // namespace ledgora::ui
