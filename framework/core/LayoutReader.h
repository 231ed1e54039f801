// The form layout text and its reader (no Windows header).
//
//   TLayoutValue     one property value as written: integer, text, boolean,
//                    identifier, set or image
//   TLayoutProperty  `Name = value`, the name possibly dotted (Font.Color)
//   TLayoutNode      one component block: class, name, properties, children
//   ELayoutError     a layout that cannot be read or loaded, naming the line
//   ReadLayout       text -> tree, or ELayoutError
//
// A layout describes one form and the components it owns:
//
//   // the timer window
//   TfrmMainTimer frmMainTimer {
//       Caption = "Pendrel"
//       Left = -4                       // integers: decimal or $hex
//       Color = $800000
//       ShowHint = true                 // booleans: true, false
//       BorderStyle = bsSizeToolWin     // identifiers: enumeration values,
//       PopupMenu = PopupMenu1          //   named constants, components,
//       OnCreate = FormCreate           //   the form's handlers
//       Anchors = [akLeft, akTop]       // sets
//       Font.Color = clNavy             // a property of a property
//       TPanel pnlTop {                 // a component owned by the form and
//           TSpeedButton btStart1 {     //   placed in the enclosing one
//               Glyph = image "BTSTART" // an image by resource name
//               Hint = "Start \"now\"\\\u{263A}"
//           }
//       }
//   }
//
// Grammar (blanks and line breaks separate tokens and are otherwise free):
//
//   layout    = component
//   component = Name Name "{" { property } { component } "}"    class, name
//   property  = Name { "." Name } "=" value
//   value     = integer | text | Name | set | "image" text
//   integer   = [ "-" ] ( digit { digit } | "$" hexdigit { hexdigit } )
//   text      = '"' { character | escape } '"'
//   escape    = \" | \\ | \n | \t | \u{ 1 to 6 hex digits }
//   set       = "[" [ Name { "," Name } ] "]"
//   Name      = letter or "_", then letters, digits and "_"
//   comment   = "//" to the end of the line
//
// Names compare without regard to case, as in Delphi (SameName in
// framework/core/Names.h); `true` and `false` (any case) are the booleans. A
// text holds UTF-8: characters other than ASCII may be written as they are
// (valid UTF-8) or as \u{...}; control characters only through escapes. A
// block lists its properties before its child components, each property at
// most once.
//
// Bounds, so that no input can exhaust the reader: the text is at most
// kMaxLayoutSize bytes, blocks nest at most kMaxLayoutDepth deep, a dotted
// name has at most kMaxPropertyPath parts and a name at most kMaxNameLength
// characters.
#pragma once

#include "framework/rtl/SysUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxLayoutSize = 1u << 20;
inline constexpr int kMaxLayoutDepth = 32;
inline constexpr std::size_t kMaxPropertyPath = 8;
inline constexpr std::size_t kMaxNameLength = 255;

struct TLayoutValue {
    enum class Kind { Integer, Text, Boolean, Identifier, Set, Image };

    Kind kind = Kind::Integer;
    int line = 0;
    std::int64_t integer = 0;        // Integer
    bool hexadecimal = false;        // Integer written with $
    bool boolean = false;            // Boolean
    std::string text;                // Text (UTF-8), Identifier, Image (resource name)
    std::vector<std::string> items;  // Set
};

struct TLayoutProperty {
    std::vector<std::string> path;  // {"Font", "Color"} for Font.Color
    TLayoutValue value;
    int line = 0;

    std::string Name() const;  // the path joined with dots
};

struct TLayoutNode {
    std::string className;
    std::string name;
    int line = 0;
    std::vector<TLayoutProperty> properties;  // in the layout's order
    std::vector<TLayoutNode> children;        // in the layout's order
};

// Message(): "<source>(<line>): <path>: <what>"; the path (such as
// frmMainTimer.pnlTop.LCD1) is left out where there is none yet, the line
// where there is none (0: a layout resource that is missing).
class ELayoutError : public Exception {
public:
    ELayoutError(std::string source, int line, std::string path, std::string what);

    const std::string& Source() const noexcept { return source_; }
    int Line() const noexcept { return line_; }
    const std::string& Path() const noexcept { return path_; }
    const std::string& What() const noexcept { return what_; }

private:
    std::string source_;
    int line_;
    std::string path_;
    std::string what_;
};

// Parses a whole layout; sourceName only names it in errors.
TLayoutNode ReadLayout(std::string_view text, const std::string& sourceName);
