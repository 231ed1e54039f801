// The registry-backed ini-style store.
//
//   ERegistryException  what a failed registry read or write raises
//   TRegKey             owns one open registry key handle (move-only)
//   TRegIniFile         a key below HKEY_CURRENT_USER whose sections are
//                       subkeys and whose values are all stored as text
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "framework/core/Component.h"
#include "framework/UniqueHandle.h"
#include "framework/rtl/SysUtils.h"

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// Owns an open registry key and closes it once.
struct RegKeyFree {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using TRegKey = UniqueHandle<HKEY, RegKeyFree>;

// The key FileName, taken literally below HKEY_CURRENT_USER, is opened with
// full access and created (with any missing parents) as the object is made,
// also when it only reads. A key that can be neither opened nor created is no
// error here: reads then give their defaults and writes raise.
//
// Reads open the section for reading; a missing section or value gives the
// default, a value that is not text (REG_SZ or REG_EXPAND_SZ), or is text too
// large to read (over 8 MiB, or more than memory can take), raises. Writes
// create the section when missing and store every value as REG_SZ.
class TRegIniFile : public TObject {
public:
    explicit TRegIniFile(std::string FileName);

    const std::string& FileName() const { return fileName_; }

    // The text as stored, up to its first zero character.
    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
    // The whole text as a number (StrToIntDef); anything else gives Default.
    int ReadInteger(const std::string& Section, const std::string& Ident, int Default) const;
    // True when the text reads as a number other than 0.
    bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;

    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
    // Signed decimal text.
    void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
    // "1" or "0".
    void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

private:
    std::optional<std::string> ReadText(const std::string& Section, const std::string& Ident) const;
    std::string SectionPath(const std::string& Section) const;

    std::string fileName_;
    TRegKey key_;  // empty when the key could be neither opened nor created
};
