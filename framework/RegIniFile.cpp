#include "framework/RegIniFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "framework/WinText.h"
#include "framework/rtl/NumberText.h"

namespace {

// A value that keeps changing size while it is read gives up after this many tries.
constexpr int kReadAttempts = 8;

// The largest text value, in bytes, that a read takes on. The texts this
// program keeps are a few hundred characters at most; 8 MiB (4 Mi characters)
// is far above them and above the 1 MB a value may hold in the registry's
// standard format, yet small enough that even a 32-bit process can hold the
// buffer and the copies made from it. A larger size is refused before
// anything is allocated.
constexpr DWORD kMaxTextBytes = 8u << 20;

// A name with a zero character in it would reach the registry cut short and
// so address another key or value than the one named.
bool IsRegistryName(const std::string& name)
{
    return name.find('\0') == std::string::npos;
}

bool IsText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

// The system's own words for an error code, without the trailing line break.
std::string SystemErrorText(LSTATUS code)
{
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n ? std::wstring(buffer, n) : L"error " + std::to_wstring(code);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    return Narrow(text);
}

[[noreturn]] void RaiseCreateFailed(const std::string& keyPath, LSTATUS code)
{
    throw ERegistryException("Unable to create the registry key " + Quoted(keyPath) + ": " + SystemErrorText(code));
}

[[noreturn]] void RaiseWriteFailed(const std::string& ident, const std::string& keyPath, LSTATUS code)
{
    throw ERegistryException("Unable to write the registry value " + Quoted(ident) + " in " + Quoted(keyPath) + ": " +
                             SystemErrorText(code));
}

[[noreturn]] void RaiseNotText(const std::string& ident, const std::string& keyPath)
{
    throw ERegistryException("The registry value " + Quoted(ident) + " in " + Quoted(keyPath) + " is not text");
}

[[noreturn]] void RaiseTooLarge(const std::string& ident, const std::string& keyPath)
{
    throw ERegistryException("The registry value " + Quoted(ident) + " in " + Quoted(keyPath) +
                             " is too large to read");
}

// The characters of a REG_SZ value's bytes up to the first zero character; a
// missing terminator and an odd last byte are tolerated.
std::wstring TextOf(const std::vector<BYTE>& data)
{
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    if (const auto end = text.find(L'\0'); end != std::wstring::npos)
        text.resize(end);
    return text;
}

}  // namespace

TRegIniFile::TRegIniFile(std::string FileName) : fileName_(std::move(FileName))
{
    if (!IsRegistryName(fileName_))
        return;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, Widen(fileName_).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS)
        key_ = TRegKey(key);
}

std::string TRegIniFile::SectionPath(const std::string& Section) const
{
    return Section.empty() ? fileName_ : fileName_ + "\\" + Section;
}

// The value's text, or nothing when the section or the value is missing.
std::optional<std::string> TRegIniFile::ReadText(const std::string& Section, const std::string& Ident) const
{
    if (!key_ || !IsRegistryName(Section) || !IsRegistryName(Ident))
        return std::nullopt;
    HKEY raw = nullptr;
    if (RegOpenKeyExW(key_.get(), Widen(Section).c_str(), 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS)
        return std::nullopt;
    const TRegKey section(raw);
    const std::wstring name = Widen(Ident);

    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(section.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    // Another process may change the value between asking its size and reading it.
    try {
        std::vector<BYTE> data;
        for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
            if (!IsText(type))
                RaiseNotText(Ident, SectionPath(Section));
            if (size > kMaxTextBytes)
                RaiseTooLarge(Ident, SectionPath(Section));
            data.resize(std::max<std::size_t>(size, sizeof(wchar_t)));
            DWORD got = static_cast<DWORD>(data.size());
            const LSTATUS result = RegQueryValueExW(section.get(), name.c_str(), nullptr, &type, data.data(), &got);
            if (result == ERROR_SUCCESS) {
                if (!IsText(type))
                    RaiseNotText(Ident, SectionPath(Section));
                data.resize(std::min<std::size_t>(got, data.size()));
                return Narrow(TextOf(data));
            }
            if (result != ERROR_MORE_DATA)
                return std::nullopt;
            size = got;
        }
    } catch (const std::bad_alloc&) {
        RaiseTooLarge(Ident, SectionPath(Section));
    }
    throw ERegistryException("The registry value " + Quoted(Ident) + " in " + Quoted(SectionPath(Section)) +
                             " keeps changing while it is read");
}

std::string TRegIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const
{
    return ReadText(Section, Ident).value_or(Default);
}

int TRegIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) const
{
    const std::optional<std::string> text = ReadText(Section, Ident);
    return text ? StrToIntDef(*text, Default) : Default;
}

bool TRegIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    const std::string keyPath = SectionPath(Section);
    if (!key_)
        RaiseCreateFailed(keyPath, ERROR_FILE_NOT_FOUND);
    if (!IsRegistryName(Section))
        RaiseCreateFailed(keyPath, ERROR_INVALID_NAME);
    HKEY raw = nullptr;
    const LSTATUS created = RegCreateKeyExW(key_.get(), Widen(Section).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_SET_VALUE, nullptr, &raw, nullptr);
    if (created != ERROR_SUCCESS)
        RaiseCreateFailed(keyPath, created);
    const TRegKey section(raw);

    if (!IsRegistryName(Ident))
        RaiseWriteFailed(Ident, keyPath, ERROR_INVALID_NAME);
    const std::wstring text = Widen(Value);
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);  // with the terminating zero
    if (bytes > MAXDWORD)
        RaiseWriteFailed(Ident, keyPath, ERROR_INVALID_PARAMETER);
    const LSTATUS written = RegSetValueExW(section.get(), Widen(Ident).c_str(), 0, REG_SZ,
                                           reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(bytes));
    if (written != ERROR_SUCCESS)
        RaiseWriteFailed(Ident, keyPath, written);
}

void TRegIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value)
{
    WriteString(Section, Ident, IntToStr(Value));
}

void TRegIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? "1" : "0");
}
