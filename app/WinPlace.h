// TWinPlace: keeps the placement of its owner window (normal rectangle,
// minimised and maximised positions, show state) as one delimited text value
// below HKEY_CURRENT_USER, and puts it back.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/Component.h"

// The value IniFileName\Section\Identifier holds ten numbers, each followed by
// Delimiter, in the order of WINDOWPLACEMENT's fields after its length:
// flags, showCmd, ptMinPosition.x/y, ptMaxPosition.x/y, rcNormalPosition
// left/top/right/bottom ("0 1 0 0 0 0 421 164 1112 716 ").
class TWinPlace : public TComponent {
public:
    explicit TWinPlace(TComponent* AOwner);

    // The registry key path below HKEY_CURRENT_USER, taken literally.
    const std::string& IniFileName() const { return iniFileName_; }
    void SetIniFileName(const std::string& value) { iniFileName_ = value; }
    // The subkey of that key.
    const std::string& Section() const { return section_; }
    void SetSection(const std::string& value) { section_ = value; }
    // The value's name.
    const std::string& Identifier() const { return identifier_; }
    void SetIdentifier(const std::string& value) { identifier_ = value; }
    // Written after each number.
    const std::string& Delimiter() const { return delimiter_; }
    void SetDelimiter(const std::string& value) { delimiter_ = value; }

    // Stores the owner's placement; EAbort when the system cannot report it,
    // and then nothing is written.
    virtual void SavePlacement();
    // Hands the stored placement to the owner's window, but only when its
    // normal rectangle has a right edge greater than its left one. A show
    // state that would hide the window becomes SW_SHOWNORMAL, and a normal
    // rectangle off every monitor or of a size no window can have is brought
    // wholly onto the nearest monitor's work area at a usable size.
    virtual void RestorePlacement();

    // Takes the next number off the stored text (see PlacementText.h).
    std::int32_t ReadNextNumber(std::string& S, std::int32_t Default) const;
    // S followed by Number and Delimiter.
    std::string AddPlacementNumber(const std::string& S, std::int32_t Number) const;

private:
    std::string iniFileName_;
    std::string section_;
    std::string identifier_;
    std::string delimiter_;
};
