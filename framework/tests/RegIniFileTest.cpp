#include "framework/RegIniFile.h"

#include <windows.h>
#include <sddl.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

// This program's allocation functions, on malloc and free: allocations above
// gAllocationLimit bytes fail, so that a test can see what a read does when
// memory runs out. Kept out of line so that the compiler pairs each new with
// its delete, not with the free inside.
static std::size_t gAllocationLimit = SIZE_MAX;

[[gnu::noinline]] void* operator new(std::size_t size)
{
    void* p = size <= gAllocationLimit ? std::malloc(size ? size : 1) : nullptr;
    if (!p)
        throw std::bad_alloc();
    return p;
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using ::testing::HasSubstr;

// Allocations above `limit` bytes fail while it lives.
class ScopedAllocationLimit {
public:
    explicit ScopedAllocationLimit(std::size_t limit) { gAllocationLimit = limit; }
    ~ScopedAllocationLimit() { gAllocationLimit = SIZE_MAX; }
    ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
    ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;
};

constexpr char kSection[] = "Options";

// Each test gets a key of its own below HKEY_CURRENT_USER, removed before and after.
class RegIniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::string("Software\\PendrelTests\\RegIniFile\\") + info->name() + "-" +
                std::to_string(GetCurrentProcessId());
        RegDeleteTreeW(HKEY_CURRENT_USER, WidePath().c_str());
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, WidePath().c_str()); }

    std::wstring WidePath(const std::string& sub = {}) const
    {
        const std::string p = sub.empty() ? path_ : path_ + "\\" + sub;
        return std::wstring(p.begin(), p.end());
    }

    bool KeyExists(const std::string& sub = {}) const
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, WidePath(sub).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    // Stores raw bytes of any type, the way another program might have left them.
    void PutRaw(const std::wstring& name, DWORD type, const void* data, DWORD size)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, WidePath(kSection).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    void PutText(const std::wstring& name, const std::wstring& text)
    {
        PutRaw(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

    struct RawValue {
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };
    std::optional<RawValue> GetRaw(const std::wstring& name) const
    {
        RawValue v;
        DWORD size = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, WidePath(kSection).c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                         &v.type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        v.data.resize(size);
        RegGetValueW(HKEY_CURRENT_USER, WidePath(kSection).c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &v.type,
                     v.data.data(), &size);
        v.data.resize(size);
        return v;
    }

    std::string path_;
};

TEST_F(RegIniFileTest, CreatesTheKeyAndParentsAlsoWhenOnlyReading)
{
    ASSERT_FALSE(KeyExists());
    TRegIniFile ini(path_);
    EXPECT_TRUE(KeyExists());
    EXPECT_EQ(ini.ReadString(kSection, "Missing", "dflt"), "dflt");
    EXPECT_FALSE(KeyExists(kSection)) << "reading must not create the section";
}

TEST_F(RegIniFileTest, MissingSectionOrValueGivesTheDefault)
{
    TRegIniFile ini(path_);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "no section" : "section without the value");
        EXPECT_EQ(ini.ReadString(kSection, "Name", "dflt"), "dflt");
        EXPECT_EQ(ini.ReadInteger(kSection, "Name", -7), -7);
        EXPECT_TRUE(ini.ReadBool(kSection, "Name", true));
        EXPECT_FALSE(ini.ReadBool(kSection, "Name", false));
        ini.WriteString(kSection, "Other", "x");
    }
}

TEST_F(RegIniFileTest, IntegerAndBooleanReadTheWholeText)
{
    struct Case {
        const wchar_t* stored;
        int asInteger;  // read with default -99
        bool asBoolWhenDefaultTrue;
        bool asBoolWhenDefaultFalse;
    };
    const Case cases[] = {
        {L"42", 42, true, true},
        {L"  42", 42, true, true},
        {L"-17", -17, true, true},
        {L"0", 0, false, false},
        {L"1", 1, true, true},
        {L"2", 2, true, true},
        {L"-1", -1, true, true},
        {L"$FF00", 65280, true, true},
        {L"0xFF00", 65280, true, true},
        {L"xff00", 65280, true, true},
        {L"$FFFFFFFF", -1, true, true},
        {L"2147483647", 2147483647, true, true},
        {L"2147483648", -99, true, false},
        {L"-2147483648", -2147483647 - 1, true, true},
        {L"-2147483649", -99, true, false},
        {L"99999999999999999999", -99, true, false},
        {L"0xFFFFFFFF", -1, true, true},
        {L"$100000000", -99, true, false},
        {L"-$1", -1, true, true},
        {L"+7", 7, true, true},
        {L"$", -99, true, false},
        {L"0x", -99, true, false},
        {L"-", -99, true, false},
        {L"+", -99, true, false},
        {L" -", -99, true, false},
        {L"--1", -99, true, false},
        {L"12ab", -99, true, false},
        {L"word", -99, true, false},
        {L"", -99, true, false},
        {L"42 ", -99, true, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        PutText(L"Value" + std::to_wstring(i), cases[i].stored);
    TRegIniFile ini(path_);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string name = "Value" + std::to_string(i);
        const std::wstring stored = c.stored;
        SCOPED_TRACE("stored \"" + std::string(stored.begin(), stored.end()) + "\"");
        EXPECT_EQ(ini.ReadInteger(kSection, name, -99), c.asInteger);
        EXPECT_EQ(ini.ReadBool(kSection, name, true), c.asBoolWhenDefaultTrue);
        EXPECT_EQ(ini.ReadBool(kSection, name, false), c.asBoolWhenDefaultFalse);
    }
}

TEST_F(RegIniFileTest, WritesEveryValueAsTerminatedText)
{
    {
        TRegIniFile ini(path_);
        ini.WriteBool(kSection, "True", true);
        ini.WriteBool(kSection, "False", false);
        ini.WriteInteger(kSection, "Negative", -2147483647 - 1);
        ini.WriteInteger(kSection, "Colour", 8388608);
        ini.WriteString(kSection, "Text", "first");
        ini.WriteString(kSection, "Empty", "");
        ini.WriteString(kSection, "Unicode", "Z\xC3\xBCrich");
    }
    const std::pair<const wchar_t*, std::wstring> expected[] = {
        {L"True", L"1"},          {L"False", L"0"}, {L"Negative", L"-2147483648"}, {L"Colour", L"8388608"},
        {L"Text", L"first"},      {L"Empty", L""},  {L"Unicode", L"Z\u00FCrich"},
    };
    for (const auto& [name, text] : expected) {
        SCOPED_TRACE(std::string(name, name + wcslen(name)));
        const std::optional<RawValue> v = GetRaw(name);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->type, static_cast<DWORD>(REG_SZ));
        std::vector<BYTE> want((text.size() + 1) * sizeof(wchar_t));
        std::memcpy(want.data(), text.c_str(), want.size());
        EXPECT_EQ(v->data, want);
    }
    TRegIniFile again(path_);
    EXPECT_EQ(again.ReadString(kSection, "Unicode", ""), "Z\xC3\xBCrich");
    EXPECT_EQ(again.ReadInteger(kSection, "Negative", 0), -2147483647 - 1);
}

TEST_F(RegIniFileTest, TextIsReadUpToItsFirstZeroWhateverItsBytes)
{
    const wchar_t embedded[] = L"12\0" L"34";
    const wchar_t unterminated[] = {L'5', L'6'};
    const BYTE odd[] = {'7', 0, '8', 0, '9'};  // the last byte is half a character
    const std::wstring large(100000, L'7');
    PutRaw(L"Embedded", REG_SZ, embedded, sizeof embedded);
    PutRaw(L"Unterminated", REG_SZ, unterminated, sizeof unterminated);
    PutRaw(L"Odd", REG_SZ, odd, sizeof odd);
    PutRaw(L"NoBytes", REG_SZ, nullptr, 0);
    PutRaw(L"Expand", REG_EXPAND_SZ, L"%PATH%", sizeof L"%PATH%");
    PutText(L"Large", large);

    TRegIniFile ini(path_);
    EXPECT_EQ(ini.ReadString(kSection, "Embedded", "d"), "12");
    EXPECT_EQ(ini.ReadInteger(kSection, "Embedded", 0), 12);
    EXPECT_EQ(ini.ReadString(kSection, "Unterminated", "d"), "56");
    EXPECT_EQ(ini.ReadString(kSection, "Odd", "d"), "78");
    EXPECT_EQ(ini.ReadString(kSection, "NoBytes", "d"), "");
    EXPECT_EQ(ini.ReadInteger(kSection, "NoBytes", 5), 5);
    EXPECT_EQ(ini.ReadString(kSection, "Expand", "d"), "%PATH%") << "read as stored, not expanded";
    EXPECT_EQ(ini.ReadString(kSection, "Large", "d"), std::string(large.size(), '7'));
    EXPECT_EQ(ini.ReadInteger(kSection, "Large", -3), -3);
}

// The error a read raises, or nothing when it raises none.
template <class Read>
std::optional<std::string> ErrorOf(Read read)
{
    try {
        read();
    } catch (const ERegistryException& e) {
        return e.Message();
    }
    return std::nullopt;
}

std::vector<BYTE> TerminatedText(const std::wstring& text)
{
    std::vector<BYTE> bytes((text.size() + 1) * sizeof(wchar_t));
    std::memcpy(bytes.data(), text.c_str(), bytes.size());
    return bytes;
}

std::string Repeated(const std::string& piece, std::size_t count)
{
    std::string s;
    s.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        s += piece;
    return s;
}

// Bytes another program might have stored, and what a read makes of them:
// the text, or an error that names the value. No number among them.
TEST_F(RegIniFileTest, HostileValuesReadOrRaiseNamingThem)
{
    constexpr std::size_t kLargest = 8u << 20;  // the largest text value read, in bytes
    struct Case {
        const char* what;
        DWORD type;
        std::vector<BYTE> bytes;
        std::optional<std::string> text;  // nothing: the read raises
        const char* error;                // what the error says then
    };
    const Case cases[] = {
        {"1 Mi characters", REG_SZ, TerminatedText(std::wstring(1u << 20, L'\u00E9')), Repeated("\xC3\xA9", 1u << 20),
         nullptr},
        {"non-ASCII", REG_SZ, TerminatedText(L"Z\u00FCrich \u20AC \U0001F600"),
         "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80", nullptr},
        {"unpaired surrogate", REG_SZ, TerminatedText(L"a\xD800" L"b"), "a\xEF\xBF\xBD" "b", nullptr},
        {"the largest text read", REG_SZ, TerminatedText(std::wstring(kLargest / 2 - 1, L'7')),
         std::string(kLargest / 2 - 1, '7'), nullptr},
        {"one character more", REG_SZ, TerminatedText(std::wstring(kLargest / 2, L'7')), std::nullopt,
         "is too large"},
        {"REG_NONE", REG_NONE, {}, std::nullopt, "is not text"},
        {"empty REG_BINARY", REG_BINARY, {}, std::nullopt, "is not text"},
        {"large REG_BINARY", REG_BINARY, std::vector<BYTE>(kLargest * 2, '7'), std::nullopt, "is not text"},
    };
    TRegIniFile ini(path_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutRaw(L"Hostile", c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
        std::string text;
        int number = 0;
        const std::optional<std::string> stringError = ErrorOf([&] { text = ini.ReadString(kSection, "Hostile", "d"); });
        const std::optional<std::string> numberError = ErrorOf([&] { number = ini.ReadInteger(kSection, "Hostile", -5); });
        if (c.text) {
            EXPECT_FALSE(stringError) << *stringError;
            EXPECT_FALSE(numberError) << *numberError;
            EXPECT_TRUE(text == *c.text) << "read " << text.size() << " bytes";
            EXPECT_EQ(number, -5);
            continue;
        }
        for (const std::optional<std::string>& error : {stringError, numberError}) {
            ASSERT_TRUE(error) << "no error raised";
            EXPECT_THAT(*error, HasSubstr("\"Hostile\""));
            EXPECT_THAT(*error, HasSubstr(c.error));
        }
    }
}

TEST_F(RegIniFileTest, ReadThatRunsOutOfMemoryRaisesNamingTheValue)
{
    PutText(L"Large", std::wstring(1u << 20, L'7'));
    TRegIniFile ini(path_);
    try {
        const ScopedAllocationLimit limit(64 * 1024);
        ini.ReadString(kSection, "Large", "");
        ADD_FAILURE() << "no error raised";
    } catch (const ERegistryException& e) {
        EXPECT_THAT(e.Message(), HasSubstr("\"Large\""));
        EXPECT_THAT(e.Message(), HasSubstr("too large"));
    }
    EXPECT_EQ(ini.ReadString(kSection, "Large", ""), std::string(1u << 20, '7'));
}

TEST_F(RegIniFileTest, ValueThatIsNotTextRaisesNamingIt)
{
    const DWORD dword = 1;
    const BYTE binary[] = {'1', 0, 0, 0};
    PutRaw(L"DwordValue", REG_DWORD, &dword, sizeof dword);
    PutRaw(L"BinaryValue", REG_BINARY, binary, sizeof binary);
    PutRaw(L"MultiValue", REG_MULTI_SZ, L"1\0", sizeof L"1\0");
    TRegIniFile ini(path_);
    for (const char* name : {"DwordValue", "BinaryValue", "MultiValue"}) {
        SCOPED_TRACE(name);
        const auto raisesNamingIt = [&](auto read) {
            try {
                read();
                ADD_FAILURE() << "no error raised";
            } catch (const ERegistryException& e) {
                EXPECT_THAT(e.Message(), HasSubstr(std::string("\"") + name + "\""));
            }
        };
        raisesNamingIt([&] { ini.ReadString(kSection, name, ""); });
        raisesNamingIt([&] { ini.ReadInteger(kSection, name, 0); });
        raisesNamingIt([&] { ini.ReadBool(kSection, name, true); });
    }
}

TEST_F(RegIniFileTest, WriteTheRegistryRefusesRaisesNamingTheValue)
{
    TRegIniFile ini(path_);
    const std::string tooLong(16384, 'v');  // one more than a value name may have
    try {
        ini.WriteString(kSection, tooLong, "x");
        ADD_FAILURE() << "no error raised";
    } catch (const ERegistryException& e) {
        EXPECT_THAT(e.Message(), HasSubstr("\"" + tooLong + "\""));
    }
    EXPECT_EQ(ini.ReadString(kSection, tooLong, "dflt"), "dflt");
    EXPECT_THROW(ini.WriteString(kSection, std::string("Name\0Hidden", 11), "x"), ERegistryException);
    EXPECT_FALSE(GetRaw(L"Name")) << "a name is never cut at a zero";
}

TEST_F(RegIniFileTest, SectionThatCannotBeWrittenRaisesNamingIt)
{
    // A section whose access list lets everyone read it but nobody change it.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, WidePath("Locked").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    const wchar_t stored[] = L"kept";
    RegSetValueExW(key, L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(stored), sizeof stored);
    PSECURITY_DESCRIPTOR sd = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;KR;;;WD)", SDDL_REVISION_1, &sd, nullptr));
    EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, sd), ERROR_SUCCESS);
    LocalFree(sd);
    RegCloseKey(key);

    TRegIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("Locked", "Name", ""), "kept");
    try {
        ini.WriteString("Locked", "Name", "changed");
        ADD_FAILURE() << "no error raised";
    } catch (const ERegistryException& e) {
        EXPECT_THAT(e.Message(), HasSubstr("\"" + path_ + "\\Locked\""));
    }
    EXPECT_EQ(ini.ReadString("Locked", "Name", ""), "kept");

    // The owner may always change the access list; give it back so the key can go.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, WidePath("Locked").c_str(), 0, WRITE_DAC, &key), ERROR_SUCCESS);
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;KA;;;WD)", SDDL_REVISION_1, &sd, nullptr));
    RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, sd);
    LocalFree(sd);
    RegCloseKey(key);
}

TEST_F(RegIniFileTest, KeyThatCannotBeCreatedReadsDefaultsAndRaisesOnWrite)
{
    const std::string badPaths[] = {
        path_ + "\\" + std::string(300, 'k'),  // a key name longer than the registry allows
        path_ + std::string("-cut\0here", 9),
    };
    for (const std::string& bad : badPaths) {
        std::unique_ptr<TRegIniFile> ini;
        ASSERT_NO_THROW(ini = std::make_unique<TRegIniFile>(bad));
        EXPECT_EQ(ini->ReadString(kSection, "Name", "dflt"), "dflt");
        EXPECT_EQ(ini->ReadInteger(kSection, "Name", 3), 3);
        try {
            ini->WriteInteger(kSection, "Name", 1);
            ADD_FAILURE() << "no error raised";
        } catch (const ERegistryException& e) {
            EXPECT_THAT(e.Message(), HasSubstr(kSection));
        }
    }
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, (WidePath() + L"-cut").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS)
        << "a path is never cut at a zero";
}

}  // namespace
