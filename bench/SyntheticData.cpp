/*
 * Builds repeatable account-book data for the benchmarks, either one month in memory or a whole
 * folder of month files. writeSyntheticBook loops over the years and months of a BookShape, takes
 * each list from syntheticMonthList, encodes it and writes it atomically. Each month seeds its own
 * generator from its year and month, so months share no state and can be made in any order. Within
 * a month every choice draws from that one generator, which makes the order and number of draws
 * part of the result: changing either changes the data the benchmarks measure.
 */
#include "SyntheticData.h"

#include "model/CivilDate.h"
#include "model/SortData.h"
#include "store/AtomicFile.h"
#include "store/DataFolder.h"
#include "store/MonthFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace ledgora::bench {

namespace {

// splitmix64: tiny, and its sequence is the same with every compiler and library, which the
// distributions of <random> do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // Advances state_ by an odd constant, which visits all 2^64 values before repeating, and mixes
    // only the copy z. The arithmetic is unsigned, so overflow wraps by definition rather than
    // being undefined.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= result < bound.
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }
    // 0 <= result < 1.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t state_;
};

// One row of kCategories: how often the category turns up, the range its amounts fall in and what
// its records can say. The span only points at an array, so that array must outlive the row; the
// tables below have static storage.
struct Category {
    int weight;  // out of 100
    // Must be above zero, since pickAmount divides by it and takes a logarithm.
    double minAmount;
    double maxAmount;
    // The position is the payway number that the record gets. Each row adds up to 100, though
    // pickWeighted takes the total from the weights themselves.
    std::array<int, 5> paywayWeights;
    std::span<const std::string_view> descriptions;
};

// A description is drawn evenly from its category's table with a single draw, so adding an entry
// changes which texts this category gets but not the days, amounts or payways drawn after it.
constexpr std::string_view kFood[] = {"Lunch",
                                      "Dinner",
                                      "Groceries",
                                      "Supermarket",
                                      "Bakery",
                                      "Coffee",
                                      "Convenience store",
                                      "Rice 5kg",
                                      "Vegetables",
                                      "Fruit",
                                      "Fish market",
                                      "Butcher",
                                      "Pizza delivery",
                                      "Sushi",
                                      "Ramen",
                                      "Bento box",
                                      "Milk and eggs",
                                      "Bread",
                                      "Green tea",
                                      "Snacks",
                                      "Breakfast at the cafe",
                                      "Burger",
                                      "Takeaway curry",
                                      "Farmers market",
                                      "Wine",
                                      "Beer",
                                      "Cheese",
                                      "Chocolate",
                                      "Ice cream",
                                      "Family dinner out",
                                      "Udon",
                                      "Sandwich",
                                      "Salad bar",
                                      "Deli",
                                      "Frozen food",
                                      "Spices",
                                      "Olive oil",
                                      "Cereal",
                                      "Orange juice",
                                      "Mineral water",
                                      "Tofu and natto",
                                      "昼食",
                                      "夕食",
                                      "スーパー",
                                      "コンビニ",
                                      "弁当",
                                      "お米",
                                      "野菜",
                                      "パン屋",
                                      "居酒屋"};
constexpr std::string_view kHousehold[] = {"Laundry detergent",
                                           "Toilet paper",
                                           "Kitchen towels",
                                           "Light bulbs",
                                           "Batteries",
                                           "Shampoo",
                                           "Soap",
                                           "Toothpaste",
                                           "Trash bags",
                                           "Cleaning supplies",
                                           "Bath towels",
                                           "Bed sheets",
                                           "Frying pan",
                                           "Storage boxes",
                                           "Hangers",
                                           "Sponges",
                                           "Dish soap",
                                           "Air freshener",
                                           "Umbrella",
                                           "Tool set",
                                           "Curtains",
                                           "Desk lamp",
                                           "Vacuum cleaner bags",
                                           "日用品",
                                           "洗剤",
                                           "ティッシュ",
                                           "ドラッグストア",
                                           "百円ショップ"};
constexpr std::string_view kUtilities[] = {"Electricity bill",
                                           "Gas bill",
                                           "Water bill",
                                           "Heating oil",
                                           "Sewerage fee",
                                           "Electricity (winter)",
                                           "Kerosene",
                                           "Gas cylinder",
                                           "Meter reading fee",
                                           "Water heater service",
                                           "電気代",
                                           "ガス代",
                                           "水道代"};
constexpr std::string_view kHousing[] = {"Rent",
                                         "Mortgage payment",
                                         "Home insurance",
                                         "Property tax",
                                         "Repairs",
                                         "Plumber",
                                         "Furniture",
                                         "Sofa",
                                         "Parking space",
                                         "Condominium fee",
                                         "Paint and brushes",
                                         "New mattress",
                                         "Key replacement",
                                         "家賃",
                                         "更新料"};
constexpr std::string_view kTransport[] = {"Train pass",     "Bus fare",
                                           "Taxi",           "Petrol",
                                           "Car insurance",  "Car service",
                                           "Parking",        "Toll road",
                                           "Bicycle repair", "Train ticket",
                                           "Airline ticket", "Car wash",
                                           "New tyres",      "Express train ticket",
                                           "Commuter pass",  "Ferry",
                                           "Rental car",     "電車",
                                           "タクシー",       "ガソリン",
                                           "高速料金"};
constexpr std::string_view kPhone[] = {
    "Mobile phone bill", "Internet",   "Fibre broadband", "Streaming subscription",
    "New phone",         "Phone case", "Cloud storage",   "Domain renewal",
    "Prepaid SIM",       "Router",     "携帯電話料金",    "プロバイダ料金"};
constexpr std::string_view kHealth[] = {"Pharmacy",      "Doctor visit",   "Dentist",
                                        "Vitamins",      "Gym membership", "Health insurance",
                                        "Eye test",      "Glasses",        "Hospital",
                                        "Cold medicine", "Contact lenses", "Massage",
                                        "Yoga class",    "Physiotherapy",  "Vaccination",
                                        "病院",          "薬局",           "歯医者"};
constexpr std::string_view kEntertainment[] = {"Cinema",
                                               "Books",
                                               "Concert tickets",
                                               "Museum",
                                               "Magazine",
                                               "Video game",
                                               "Music album",
                                               "Karaoke",
                                               "Bowling",
                                               "Theme park",
                                               "Board game",
                                               "Football match",
                                               "Zoo",
                                               "Aquarium",
                                               "Hot spring",
                                               "Weekend trip hotel",
                                               "Camping gear",
                                               "Hobby supplies",
                                               "Gift for a friend",
                                               "Birthday present",
                                               "Flowers",
                                               "Restaurant with friends",
                                               "Art supplies",
                                               "Theatre",
                                               "Photo prints",
                                               "Garden plants",
                                               "Swimming pool",
                                               "Ski lift pass",
                                               "映画",
                                               "本",
                                               "旅行",
                                               "温泉",
                                               "プレゼント"};
constexpr std::string_view kIncome[] = {"Salary",   "Bonus",      "Freelance work",   "Interest",
                                        "Dividend", "Tax refund", "Sold old bicycle", "Gift money",
                                        "Side job", "Pension",    "Cashback",         "給料",
                                        "賞与",     "お年玉"};

// Indexed by category; the last is the income category of the default list.
constexpr std::array<Category, 9> kCategories = {{
    {34, 120, 8000, {60, 15, 10, 0, 15}, kFood},
    {11, 120, 15000, {40, 30, 15, 0, 15}, kHousehold},
    {5, 2000, 30000, {5, 35, 10, 50, 0}, kUtilities},
    {3, 30000, 300000, {5, 15, 5, 75, 0}, kHousing},
    {14, 120, 60000, {30, 30, 10, 5, 25}, kTransport},
    {4, 1000, 120000, {0, 60, 10, 30, 0}, kPhone},
    {7, 300, 40000, {50, 30, 15, 5, 0}, kHealth},
    {17, 500, 80000, {35, 35, 15, 5, 10}, kEntertainment},
    {5, 5000, 300000, {10, 0, 0, 90, 0}, kIncome},
}};

constexpr std::string_view kNotes[] = {"",
                                       "",
                                       "",
                                       "Summer holiday",
                                       "Moved the savings account",
                                       "New year at my parents'",
                                       "Car inspection this month",
                                       "ボーナス月"};

// Draws a number below the sum of the weights and walks along them, subtracting each weight
// passed, until the rest falls inside one. With {60, 15, 10, 0, 15} a roll of 70 leaves 10 after
// the first weight, and 10 is below 15, so the result is 1. A roll of 85 leaves 25, 10 and 0,
// passes the zero weight and gives 4. Weights must not be negative and their total must be above
// zero, since below() takes a remainder by it.
int pickWeighted(Random& random, std::span<const int> weights) {
    int total = 0;
    for (const int weight : weights) {
        total += weight;
    }
    int roll = random.below(total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // The strict comparison keeps a zero weight from being chosen, even when the roll has come
        // down to exactly 0.
        if (roll < weights[i]) {
            return static_cast<int>(i);
        }
        roll -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
}

// Copies the weights out of the table because pickWeighted needs them side by side as ints.
int pickCategory(Random& random) {
    std::array<int, kCategories.size()> weights{};
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        weights[i] = kCategories[i].weight;
    }
    return pickWeighted(random, weights);
}

// Spread evenly on a log scale, as household amounts are; mostly whole tens, sometimes
// with a fraction.
float pickAmount(Random& random, const Category& category) {
    // A draw from unit() times the span is an even step along the logarithm. For 120 to 8000 the
    // span is about 4.2, and a draw of 0.5 gives about 980, the geometric middle, where an even
    // spread would give 4060; small amounts are therefore far more common than large ones.
    const double span = std::log(category.maxAmount / category.minAmount);
    const double raw = category.minAmount * std::exp(span * random.unit());
    // One amount in eight on average keeps hundredths. The value is then stored as a float, which
    // steps by 1/32 from 262,144 up, so the hundredths of the largest amounts are only
    // approximate.
    if (random.below(8) == 0) {
        return static_cast<float>(std::round(raw * 100.0) / 100.0);
    }
    // Rounds to the nearest ten, so 123 becomes 120. The lower limit matters only for a minimum
    // that is not a multiple of ten: a minimum of 123 would otherwise allow 120.
    return static_cast<float>(std::max(category.minAmount, std::round(raw / 10.0) * 10.0));
}

}  // namespace

// Draws the records one by one with their days in random order, sorts them, and only then hands
// them to the list and has it work out its sums. A count of zero or less gives a list without
// records, which still gets a summary.
std::shared_ptr<MonthDataList> syntheticMonthList(int year, int month, int count) {
    // The multiplier is far larger than any month number, so each month has its own seed: May 2024
    // gives 2024 × 1000003 + 5 = 2024006077. The cast comes first, so the product is 64-bit.
    Random random(static_cast<std::uint64_t>(year) * 1000003u + static_cast<std::uint64_t>(month));
    const int days = daysInMonth(year, month);
    RecordArray records;
    // A negative count would turn into a huge size in the cast, so it is held at zero here; the
    // loop below then does nothing.
    records.reserve(static_cast<std::size_t>(std::max(count, 0)));
    // Each record takes six draws, two of them for the amount, in the order written here. Keep the
    // draws in separate statements: as arguments of one call their order would be up to the
    // compiler. Before the sort, a larger count starts with the same records as a smaller one.
    for (int i = 0; i < count; ++i) {
        const int categoryIndex = pickCategory(random);
        const Category& category = kCategories[static_cast<std::size_t>(categoryIndex)];
        const std::string_view details = category.descriptions[static_cast<std::size_t>(
            random.below(static_cast<int>(category.descriptions.size())))];
        const int day = 1 + random.below(days);
        const float amount = pickAmount(random, category);
        const int payway = pickWeighted(random, category.paywayWeights);
        records.push_back(PaymentData::fromArchive(year, month, day, categoryIndex,
                                                   std::string(details), amount, payway));
    }
    sortList(records, Field::Date);
    auto list = std::make_shared<MonthDataList>(year, month);
    list->setDataListArray(std::move(records));
    // The note is the last draw, so it depends on count as well as on the year and month.
    list->setSummary(std::string(
        kNotes[static_cast<std::size_t>(random.below(static_cast<int>(std::size(kNotes))))]));
    // Sums and shown records are worked out from the list's records, so both calls must follow
    // setDataListArray.
    list->calcSumOfData();
    list->extractAll();
    return list;
}

// Stops at the first failure and returns it, leaving whatever was written before in the folder. A
// shape with no years writes the settings alone.
Status writeSyntheticBook(const std::string& folder, const BookShape& shape) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return Error{folder, "could not be created (" + ec.message() + ")"};
    }
    if (Status settings = SettingsDictionary(folder, Language::English).makeInitialDataToPath();
        !settings) {
        return settings;
    }
    // The end is exclusive: 1995 with 30 years runs to 2024, giving 360 files.
    for (int year = shape.firstYear; year < shape.firstYear + shape.years; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // The list is made afresh for each month and dropped after writing, so memory use does
            // not grow with the number of years.
            const auto list = syntheticMonthList(year, month, shape.recordsPerMonth);
            if (Status written = writeFileAtomically(monthFilePath(folder, year, month),
                                                     encodeMonthDataList(*list));
                !written) {
                return written;
            }
        }
    }
    return Status::success();
}

}  // namespace ledgora::bench
