/*
 * Checks reading and writing of PlistValue trees as XML and binary property lists, and the
 * conversions and edits a value offers. A tree holding many awkward values goes out through
 * toXmlPropertyList, or further through libplist to binary, and must come back equal from
 * parsePropertyList. Hostile input comes from text builders and from a small hand encoder of
 * binary objects, because a regular writer would not produce cycles, bad references or extreme
 * depth. The last tests cover accessors, dictionary editing and the file functions, whose errors
 * must carry the path.
 */
#include "store/PropertyList.h"
#include "support/Files.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace ledgora {
namespace {

using test::bytesOf;

// Copies by length and not up to a terminator, so zero bytes inside the data stay in the text.
std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A value holding every kind, with the awkward cases of each.
PlistValue everyKind() {
    Bytes allBytes;
    // The counter is an int because a one-byte counter would wrap from 255 to 0 and the loop would
    // never end.
    for (int i = 0; i < 256; ++i) {
        allBytes.push_back(static_cast<std::uint8_t>(i));
    }
    // Empty containers sit inside a container here, next to an array in an array in a dictionary,
    // so a reader that drops empty children or loses a level gives an unequal tree.
    PlistDict nested{{"empty array", PlistArray{}},
                     {"empty dict", PlistDict{}},
                     {"deeper", PlistArray{PlistArray{PlistDict{{"leaf", 1}}}, PlistArray{}}}};
    // Several entries fail only under a careless writer: 0.1 and 5e-324 need enough digits to
    // return as the same double, the markup text needs escaping, and the padded and wide-space
    // strings break if white space is trimmed. The empty key is an ordinary entry and has to
    // survive too.
    return PlistDict{
        {"yes", true},
        {"no", false},
        {"zero", 0},
        {"negative", -7},
        {"min", std::numeric_limits<std::int64_t>::min()},
        {"max", std::numeric_limits<std::int64_t>::max()},
        {"tenth", 0.1},
        {"negative real", -2.5},
        {"huge", 1e300},
        {"tiny", 5e-324},
        {"infinite", std::numeric_limits<double>::infinity()},
        {"japanese", "食費と日用品"},
        {"markup", "a<b>&\"c' ]]>"},
        {"spaces", "  padded  "},
        {"wide space", "\u3000"},
        {"control", "line one\nline two\ttab"},
        {"empty string", ""},
        {"data", allBytes},
        {"empty data", Bytes{}},
        {"key <&> with markup", "v"},
        {"", "empty key"},
        {"nested", std::move(nested)},
        {"array of kinds", PlistArray{true, 3, 4.5, "s", Bytes{1, 2}, PlistDict{}}},
    };
}

// The view carries its own length, so a std::string with zero bytes reaches the parser whole,
// while a bare literal would end at its first zero.
Result<PlistValue> parseText(std::string_view text) {
    return parsePropertyList(bytesOf(text));
}

// Equality of values ignores key order, so comparing the trees cannot show that order was kept;
// the loop over the entries checks that separately.
TEST(PropertyList, EveryKindSurvivesXmlAndKeepsKeyOrder) {
    const PlistValue original = everyKind();
    const Bytes xml = toXmlPropertyList(original);
    auto back = parsePropertyList(xml);
    ASSERT_TRUE(back) << back.error().describe();
    EXPECT_EQ(*back, original);

    // asDict() returns a pointer, so the kind is asserted before it is dereferenced.
    ASSERT_TRUE(back->isDict());
    const PlistDict& theirs = *back->asDict();
    const PlistDict& mine = *original.asDict();
    // Equal sizes are asserted first because the loop indexes both dictionaries with one counter.
    ASSERT_EQ(theirs.size(), mine.size());
    for (std::size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(theirs[i].first, mine[i].first);
    }
    // Signed integers must not be written as their unsigned bit pattern.
    EXPECT_NE(textOf(xml).find("<integer>-7</integer>"), std::string::npos);
}

// The value takes a detour: our XML is parsed by libplist, which writes it as binary for our
// parser to read. The binary reader is thus tested against a writer that is not ours.
TEST(PropertyList, EveryKindSurvivesBinaryWrittenByTheLibrary) {
    const PlistValue original = everyKind();
    const Bytes xml = toXmlPropertyList(original);
    plist_t node = nullptr;
    plist_from_xml(reinterpret_cast<const char*>(xml.data()),
                   static_cast<std::uint32_t>(xml.size()), &node);
    ASSERT_NE(node, nullptr);
    char* binary = nullptr;
    std::uint32_t length = 0;
    // The library allocates the buffer. The node can go as soon as the buffer exists, and the
    // buffer is copied into Bytes before plist_to_bin_free releases it.
    plist_to_bin(node, &binary, &length);
    plist_free(node);
    ASSERT_NE(binary, nullptr);
    const Bytes bytes(binary, binary + length);
    plist_to_bin_free(binary);
    // Without this check the test would also pass if the library had handed back some other format
    // the parser accepts.
    ASSERT_EQ(textOf(Bytes(bytes.begin(), bytes.begin() + 8)), "bplist00");

    auto back = parsePropertyList(bytes);
    ASSERT_TRUE(back) << back.error().describe();
    EXPECT_EQ(*back, original);
}

TEST(PropertyList, ScalarRootsAndForeignKinds) {
    // The root need not be a dictionary or an array; a lone string is a complete property list.
    auto scalar =
        parseText(R"(<?xml version="1.0"?><plist version="1.0"><string>x</string></plist>)");
    ASSERT_TRUE(scalar) << scalar.error().describe();
    EXPECT_EQ(*scalar, PlistValue("x"));

    // Dates have no kind of their own here: seconds since 2001-01-01 UTC.
    auto date = parseText(
        R"(<plist version="1.0"><array><date>2001-01-01T00:01:40Z</date></array></plist>)");
    ASSERT_TRUE(date) << date.error().describe();
    // 00:01:40 is 100 seconds after the reference moment. The expected element is 100.0 and not
    // 100, because a real and an integer are different kinds and compare unequal.
    EXPECT_EQ(*date, PlistValue(PlistArray{100.0}));

    // A repeated key keeps one entry and the later value wins: a=1, b, a=2 gives two entries with
    // a equal to 2.
    auto duplicate = parseText(
        R"(<plist version="1.0"><dict><key>a</key><integer>1</integer><key>b</key><true/>)"
        R"(<key>a</key><integer>2</integer></dict></plist>)");
    ASSERT_TRUE(duplicate) << duplicate.error().describe();
    ASSERT_TRUE(duplicate->isDict());
    EXPECT_EQ(duplicate->asDict()->size(), 2u);
    EXPECT_EQ(duplicate->find("a")->asInteger(), 2);
}

TEST(PropertyList, MalformedInputIsAnErrorWithACause) {
    // The inputs are std::string so that those with zero bytes keep their full length. The key
    // with a zero byte is joined from pieces because a zero inside the literal would cut the text
    // short there.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"plain text", "hello, world"},
        {"only whitespace", "  \n "},
        {"unclosed string", R"(<plist version="1.0"><array><string>x</array></plist>)"},
        {"truncated", R"(<?xml version="1.0"?><plist version="1.0"><dict><key>a</key><str)"},
        {"unknown element", R"(<plist version="1.0"><frob/></plist>)"},
        {"character zero", R"(<plist version="1.0"><string>a&#0;b</string></plist>)"},
        {"binary header only", "bplist00"},
        {"binary garbage", std::string("bplist00") + std::string(40, '\xff')},
        {"nul bytes", std::string(64, '\0')},
        {"nul in a key", std::string(R"(<plist version="1.0"><dict><key>a)") + '\0' +
                             R"(b</key><true/></dict></plist>)"},
    };
    // The trace names the failing case, since the assertions are the same for each of them and a
    // fatal one ends the loop.
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        auto parsed = parseText(text);
        ASSERT_FALSE(parsed);
        EXPECT_FALSE(parsed.error().message.empty());
    }
}

// Wraps a true value in `depth` containers, even levels being arrays and odd ones dictionaries.
// Each array level first holds an empty sibling array, so there are more container tags than
// levels and a check that counted tags without closings would refuse too early. Depth 2 gives an
// array holding an empty array and a dictionary with key k.
std::string nestedXml(int depth) {
    std::string text = R"(<?xml version="1.0"?><plist version="1.0">)";
    for (int i = 0; i < depth; ++i) {
        text += i % 2 ? "<dict><key>k</key>" : "<array><array/>";
    }
    text += "<true/>";
    // Closing runs from the innermost level outwards, so the same odd or even test picks the tag
    // that matches the opening one.
    for (int i = depth - 1; i >= 0; --i) {
        text += i % 2 ? "</dict>" : "</array>";
    }
    return text + "</plist>";
}

TEST(PropertyList, XmlNestingIsLimitedBeforeParsing) {
    // The limit itself is still accepted; the next assertion shows that one level more is not.
    EXPECT_TRUE(parseText(nestedXml(kMaxPlistNesting)));

    const auto tooDeep = parseText(nestedXml(kMaxPlistNesting + 1));
    ASSERT_FALSE(tooDeep);
    // The word in the message ties the refusal to the depth check and not to some other parse
    // error.
    EXPECT_NE(tooDeep.error().message.find("nested"), std::string::npos);

    // The library parses a million levels but overflows the stack when it frees them.
    EXPECT_FALSE(parseText(nestedXml(1000000)));

    // Closing tags inside comments and CDATA do not lower the count.
    const std::string hidden = "<!-- > </array> --><string><![CDATA[ > </array>]]></string>";
    // Every level carries two false closing tags, one in a comment and one in CDATA, each after a
    // bare > that does not end its section. A scanner that believed them would subtract two for
    // each opening tag and never reach the limit.
    std::string arrays = R"(<?xml version="1.0"?><plist version="1.0">)";
    for (int i = 0; i < 1000000; ++i) {
        arrays += "<array>" + hidden;
    }
    // As many real closing tags follow as there were opening ones, so depth is the only reason
    // left to refuse the text.
    for (int i = 0; i < 1000000; ++i) {
        arrays += "</array>";
    }
    EXPECT_FALSE(parseText(arrays + "</plist>"));
}

// Builds a binary property list by hand from encoded objects, with 4-byte offsets and refs.
class BinaryPlist {
public:
    // Appends an array object. Its index is the number of objects added before it, and that index
    // is what other objects use to refer to it, so the order of the calls defines the graph.
    // References are not checked, which lets tests build cycles and dangling ones.
    void array(const std::vector<std::uint32_t>& refs) {
        Bytes object;
        // Up to 14 elements the count fits in the low half of the marker: three references give A3
        // followed by 12 bytes.
        if (refs.size() < 15) {
            object.push_back(static_cast<std::uint8_t>(0xA0 | refs.size()));
        } else {
            // A low half of 15 announces that the count follows as an integer object, here a
            // 4-byte one: 20 references start with AF 12 00 00 00 14.
            object.push_back(0xAF);
            object.push_back(0x12);
            put32(object, static_cast<std::uint32_t>(refs.size()));
        }
        for (const std::uint32_t ref : refs) {
            put32(object, ref);
        }
        objects_.push_back(std::move(object));
    }
    // Takes an object already encoded, marker included, for kinds other than arrays and for
    // contents a proper writer would avoid.
    void raw(Bytes object) { objects_.push_back(std::move(object)); }

    // Lays out the header, the objects, the table of their offsets and the 32-byte trailer. It
    // leaves the builder unchanged.
    Bytes bytes() const {
        Bytes out = bytesOf("bplist00");
        std::vector<std::uint32_t> offsets;
        for (const Bytes& object : objects_) {
            // The offset is taken before the object is appended, so it points at the marker byte;
            // the first object starts at 8, right after the header.
            offsets.push_back(static_cast<std::uint32_t>(out.size()));
            out.insert(out.end(), object.begin(), object.end());
        }
        // The trailer needs the start of the table, so the size is noted before the offsets are
        // added.
        const auto table = static_cast<std::uint64_t>(out.size());
        for (const std::uint32_t offset : offsets) {
            put32(out, offset);
        }
        // The trailer opens with six zero bytes, then gives the width of an offset and of a
        // reference. Both are 4 and must agree with the put32 calls that write them.
        out.insert(out.end(), 6, 0);
        out.push_back(4);
        out.push_back(4);
        put64(out, objects_.size());
        // The root is object 0, so the first object a test adds is the top of its graph.
        put64(out, 0);
        put64(out, table);
        return out;
    }

private:
    // Binary property lists store numbers with the highest byte first. The shift is signed because
    // the loop ends when it falls below zero.
    static void put32(Bytes& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    static void put64(Bytes& out, std::uint64_t v) {
        for (int shift = 56; shift >= 0; shift -= 8) {
            out.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    std::vector<Bytes> objects_;
};

// Object i is an array holding object i + 1, `depth` arrays in all.
Bytes binaryChain(int depth) {
    BinaryPlist plist;
    // This adds depth - 1 linking arrays and the empty one after the loop ends the chain. For
    // depth 3, object 0 holds 1, object 1 holds 2 and object 2 is empty; for depth 1 only the
    // empty array remains.
    for (int i = 0; i + 1 < depth; ++i) {
        plist.array({static_cast<std::uint32_t>(i + 1)});
    }
    plist.array({});
    return plist.bytes();
}

TEST(PropertyList, BinaryGraphsThatWouldExhaustTheParserAreRefused) {
    auto atLimit = parsePropertyList(binaryChain(kMaxPlistNesting));
    ASSERT_TRUE(atLimit) << atLimit.error().describe();
    EXPECT_FALSE(parsePropertyList(binaryChain(kMaxPlistNesting + 1)));
    EXPECT_FALSE(parsePropertyList(binaryChain(100000)));

    BinaryPlist loop;
    // Object 0 holds object 1 and object 1 holds object 0, so following the references would never
    // end.
    loop.array({1});
    loop.array({0});
    EXPECT_FALSE(parsePropertyList(loop.bytes()));

    // Each array refers twice to the next: 40 levels would expand to 2^40 nodes.
    BinaryPlist doubling;
    // The whole file is only 565 bytes, so neither its size nor its count of 41 objects gives the
    // expansion away.
    for (std::uint32_t i = 0; i < 40; ++i) {
        doubling.array({i + 1, i + 1});
    }
    doubling.array({});
    const auto expanded = parsePropertyList(doubling.bytes());
    ASSERT_FALSE(expanded);
    // The message has to speak of expansion, which separates this refusal from the one for
    // nesting.
    EXPECT_NE(expanded.error().message.find("expand"), std::string::npos);

    // One string object shared by several entries, as binary property-list writers store
    // repeated values, is fine.
    BinaryPlist shared;
    shared.array({1, 1, 1, 1});
    // 0x51 marks an ASCII string of one character. The single stored object becomes four separate
    // elements in the result.
    shared.raw(Bytes{0x51, 'x'});
    auto sharedValue = parsePropertyList(shared.bytes());
    ASSERT_TRUE(sharedValue) << sharedValue.error().describe();
    EXPECT_EQ(*sharedValue, PlistValue(PlistArray{"x", "x", "x", "x"}));

    // The parser aborts the program on a key holding NUL, in one byte or in two.
    for (const Bytes& key : {Bytes{0x53, 'a', 0, 'b'}, Bytes{0x62, 0, 'a', 0, 0}}) {
        BinaryPlist nulKey;
        // One dictionary entry, with key reference 1 and value reference 2, each four bytes wide.
        // The objects added next must therefore be the key and then the value, 0x09 being true.
        nulKey.raw(Bytes{0xD1, 0, 0, 0, 1, 0, 0, 0, 2});
        nulKey.raw(key);
        nulKey.raw(Bytes{0x09});
        EXPECT_FALSE(parsePropertyList(nulKey.bytes()));
    }
    BinaryPlist goodKey;
    goodKey.raw(Bytes{0xD1, 0, 0, 0, 1, 0, 0, 0, 2});
    // The key is two UTF-16 units, 0061 and 3042. Its first byte is zero although no character is,
    // so a check for NUL has to look at whole units and not at bytes.
    goodKey.raw(Bytes{0x62, 0, 'a', 0x30, 0x42});
    goodKey.raw(Bytes{0x09});
    auto keyed = parsePropertyList(goodKey.bytes());
    ASSERT_TRUE(keyed) << keyed.error().describe();
    EXPECT_EQ(*keyed, PlistValue(PlistDict{{"aあ", true}}));

    BinaryPlist outOfRange;
    // The list has one object, so index 7 names nothing.
    outOfRange.array({7});
    EXPECT_FALSE(parsePropertyList(outOfRange.bytes()));
}

// Every single-byte corruption and every truncation of a valid file must give a value or an
// error, never a crash; run under the sanitizers this also catches reads out of bounds.
TEST(PropertyList, CorruptedFilesNeverCrash) {
    const Bytes xml = toXmlPropertyList(PlistDict{
        {"CategoryList", PlistArray{"食費", "Income"}}, {"n", -3}, {"d", Bytes{1, 2, 3}}});
    plist_t node = nullptr;
    plist_from_xml(reinterpret_cast<const char*>(xml.data()),
                   static_cast<std::uint32_t>(xml.size()), &node);
    ASSERT_NE(node, nullptr);
    char* raw = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(node, &raw, &length);
    plist_free(node);
    const Bytes binary(raw, raw + length);
    plist_to_bin_free(raw);

    // Both encodings get the same treatment. Results are ignored because some damage, such as one
    // changed letter, still leaves a readable list.
    for (const Bytes& original : {xml, binary}) {
        for (std::size_t i = 0; i < original.size(); ++i) {
            for (const int replacement : {0x00, 0xFF, 0x7F, 0xAF, 0x0F}) {
                // A fresh copy for each replacement keeps the damage to one byte at a time.
                Bytes damaged = original;
                damaged[i] = static_cast<std::uint8_t>(replacement);
                (void)parsePropertyList(damaged);
            }
            (void)parsePropertyList(std::span(original).first(i));
        }
    }
}

TEST(PropertyList, Accessors) {
    // An empty optional means that the value has no reading of that kind, which is different from
    // reading as zero or false.
    struct Case {
        const char* name;
        PlistValue value;
        std::optional<std::int64_t> integer;
        std::optional<double> real;
        std::optional<bool> boolean;
    };
    // Numbers and booleans convert into each other, with nonzero as true. Text is not parsed, so
    // the string 12 gives no integer. A real outside the 64-bit range gives the nearest limit,
    // whereas a plain cast would be undefined behaviour.
    const Case cases[] = {
        {"integer", -42, -42, -42.0, true},
        {"zero", 0, 0, 0.0, false},
        {"real truncates toward zero", -2.9, -2, -2.9, true},
        {"real beyond range saturates", 1e30, std::numeric_limits<std::int64_t>::max(), 1e30, true},
        {"real below range saturates", -1e30, std::numeric_limits<std::int64_t>::min(), -1e30,
         true},
        {"true", true, 1, 1.0, true},
        {"false", false, 0, 0.0, false},
        {"string", "12", std::nullopt, std::nullopt, std::nullopt},
        {"data", Bytes{1}, std::nullopt, std::nullopt, std::nullopt},
        {"array", PlistArray{1}, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInteger(), c.integer);
        EXPECT_EQ(c.value.asReal(), c.real);
        EXPECT_EQ(c.value.asBool(), c.boolean);
    }
    // NaN differs from itself, so the table's equality check on the real could not pass. It has no
    // integer reading but counts as true. The fallback 0 makes the isnan check fail if no real is
    // returned.
    const PlistValue nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(nan.asInteger(), std::nullopt);
    EXPECT_TRUE(std::isnan(nan.asReal().value_or(0)));
    EXPECT_EQ(nan.asBool(), true);
}

TEST(PropertyList, DictionaryEditingAndEquality) {
    // A value made without arguments is an empty dictionary, so set() can be used on it at once.
    PlistValue dict;
    ASSERT_TRUE(dict.isDict());
    dict.set("b", 1);
    dict.set("a", "x");
    // Setting an existing key replaces its value in place, so b stays in front of a and the size
    // stays 2.
    dict.set("b", 2);
    ASSERT_EQ(dict.asDict()->size(), 2u);
    EXPECT_EQ(dict.asDict()->front().first, "b");
    EXPECT_EQ(dict.find("b")->asInteger(), 2);
    EXPECT_EQ(dict.find("missing"), nullptr);

    // Key order does not make dictionaries different; kinds and contents do.
    EXPECT_EQ(dict, PlistValue(PlistDict{{"a", "x"}, {"b", 2}}));
    // The integer 2 and the real 2.0 are different kinds, and that makes the dictionaries unequal.
    EXPECT_NE(dict, PlistValue(PlistDict{{"a", "x"}, {"b", 2.0}}));
    EXPECT_NE(dict, PlistValue(PlistDict{{"a", "x"}, {"c", 2}}));
    EXPECT_NE(dict, PlistValue(PlistDict{{"a", "x"}}));

    EXPECT_TRUE(dict.remove("a"));
    // The result tells whether the key was there, so a second removal reports false.
    EXPECT_FALSE(dict.remove("a"));
    EXPECT_EQ(dict, PlistValue(PlistDict{{"b", 2}}));

    PlistValue notADict = PlistArray{1};
    EXPECT_EQ(notADict.find("b"), nullptr);
    EXPECT_FALSE(notADict.remove("b"));
    // Setting a key on a value that is not a dictionary discards the old contents and starts a new
    // one, while find and remove merely report that nothing was found.
    notADict.set("b", 3);
    EXPECT_EQ(notADict, PlistValue(PlistDict{{"b", 3}}));
}

TEST(PropertyList, FilesAreWrittenAsXmlAndErrorsNameThePath) {
    const std::string path = (test::testHome() / "settings.plist").string();
    // This read has to come before the write below, as it relies on the file not existing yet.
    const auto missing = readPropertyListFile(path);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().path, path);
    EXPECT_NE(missing.error().message.find("does not exist"), std::string::npos);

    const PlistValue value = everyKind();
    ASSERT_TRUE(writePropertyListFile(path, value));
    std::ifstream file(path);
    std::string head;
    std::getline(file, head);
    // Only the first line is needed to tell XML from binary output.
    EXPECT_TRUE(head.starts_with("<?xml")) << head;
    auto back = readPropertyListFile(path);
    ASSERT_TRUE(back) << back.error().describe();
    EXPECT_EQ(*back, value);

    // The temporary stream closes at the end of the statement, so the cut-off text is on disk
    // before the next read.
    std::ofstream(path, std::ios::trunc) << "<plist><dict><key>a</key>";
    const auto corrupt = readPropertyListFile(path);
    ASSERT_FALSE(corrupt);
    EXPECT_EQ(corrupt.error().path, path);

    // The parent folder does not exist, and writing must report that and not create it.
    const std::string unwritable = (test::testHome() / "no such folder" / "x.plist").string();
    const Status failed = writePropertyListFile(unwritable, value);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().path, unwritable);
}

}  // namespace
}  // namespace ledgora
