/*
 * Turns the archived colour elements of the settings dictionary into Qt colours and back. Decoding
 * can fail for a single element, which then gives no value instead of an error. The category
 * functions build on that: they try the stored element first, then a newly made initial list, then
 * gray. Editing a colour works on a copy of the list, so the caller decides when to store it.
 */
#include "ui/chart/ChartColors.h"

#include "store/DataFolder.h"
#include "store/typedstream/TypedStream.h"

#include <algorithm>

namespace ledgora::ui {

namespace {

using typedstream::Color;

// A missing component takes the fallback, and a stored one is held to 0..1, so 1.2 becomes 1.0.
double component(const std::vector<float>& values, std::size_t index, double fallback) {
    return index < values.size() ? std::clamp(static_cast<double>(values[index]), 0.0, 1.0)
                                 : fallback;
}

}  // namespace

std::optional<QColor> colorFromArchive(const PlistValue& element) {
    const Bytes* data = element.asData();
    if (!data) {
        return std::nullopt;
    }
    const Result<Color> decoded = typedstream::unarchiveColor(*data);
    if (!decoded) {
        return std::nullopt;
    }
    const std::vector<float>& c = decoded->components;
    switch (decoded->space) {
        case Color::Space::CalibratedRGB:
        case Color::Space::DeviceRGB:
            // The three colour channels are required, but alpha may be absent and then counts as
            // opaque.
            if (c.size() < 3) {
                return std::nullopt;
            }
            return QColor::fromRgbF(
                static_cast<float>(component(c, 0, 0)), static_cast<float>(component(c, 1, 0)),
                static_cast<float>(component(c, 2, 0)), static_cast<float>(component(c, 3, 1)));
        case Color::Space::CalibratedWhite:
        case Color::Space::DeviceWhite: {
            if (c.empty()) {
                return std::nullopt;
            }
            const auto white = static_cast<float>(component(c, 0, 0));
            return QColor::fromRgbF(white, white, white, static_cast<float>(component(c, 1, 1)));
        }
        case Color::Space::DeviceCMYK: {
            if (c.size() < 4) {
                return std::nullopt;
            }
            // Black darkens each ink channel: cyan 0.2 with black 0.5 gives red (1 - 0.2) * (1 -
            // 0.5) = 0.4.
            const double k = component(c, 3, 0);
            const auto channel = [&](std::size_t i) {
                return static_cast<float>((1.0 - component(c, i, 0)) * (1.0 - k));
            };
            return QColor::fromRgbF(channel(0), channel(1), channel(2),
                                    static_cast<float>(component(c, 4, 1)));
        }
    }
    return std::nullopt;
}

PlistValue archiveOfColor(const QColor& colour) {
    // A colour held in another model, such as HSV, is converted first so that its red, green and
    // blue can be read.
    const QColor rgb = colour.toRgb();
    return PlistValue(typedstream::archiveColor(
        Color::calibratedRGB(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF())));
}

std::vector<QColor> categoryColors(const PlistArray& colorList, int categoryCount) {
    const int count = std::max(0, categoryCount);
    std::vector<QColor> colours;
    colours.reserve(static_cast<std::size_t>(count));
    PlistArray cycle;
    for (int i = 0; i < count; ++i) {
        std::optional<QColor> colour;
        if (static_cast<std::size_t>(i) < colorList.size()) {
            colour = colorFromArchive(colorList[static_cast<std::size_t>(i)]);
        }
        if (!colour) {
            // The initial list is made at the first element that needs it and then reused. It is
            // indexed by i without a check, so it must hold at least `count` elements.
            if (cycle.empty()) {
                cycle = SettingsDictionary::initialColorList(static_cast<std::size_t>(count));
            }
            colour = colorFromArchive(cycle[static_cast<std::size_t>(i)]);
        }
        colours.push_back(colour.value_or(QColor(Qt::gray)));
    }
    return colours;
}

PlistArray colorListWithColor(const PlistArray& colorList, int categoryCount, int category,
                              const QColor& colour) {
    PlistArray list = colorList;
    // With 3 stored colours and 5 categories, elements 3 and 4 are appended as they are shown now.
    // Elements already in the list stay as they are, even those that hold no colour.
    if (static_cast<int>(list.size()) < categoryCount) {
        const std::vector<QColor> shown = categoryColors(colorList, categoryCount);
        for (auto i = list.size(); i < shown.size(); ++i) {
            list.push_back(archiveOfColor(shown[i]));
        }
    }
    if (category >= 0 && static_cast<std::size_t>(category) < list.size()) {
        list[static_cast<std::size_t>(category)] = archiveOfColor(colour);
    }
    return list;
}

}  // namespace ledgora::ui
