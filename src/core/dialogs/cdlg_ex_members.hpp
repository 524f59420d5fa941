#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "dialogs/cdlg_ex.hpp"

namespace quilvane {

// CdlgEx is an automation object: its members can be reached by name. The table lists them in the
// order of the class's interface, each property's getter and setter as separate entries.
enum class MemberKind { PropertyGet, PropertyPut, Method };

// A value passed by name: nothing, a boolean, a 32-bit number (handles and colours too) or a text.
using MemberValue = std::variant<std::monostate, bool, std::int32_t, std::u16string>;

struct MemberEntry {
    std::string_view name;
    MemberKind kind;
    MemberValue (*invoke)(CdlgEx& dialog, std::span<const MemberValue> arguments);
};

std::span<const MemberEntry> CdlgExMembers();

// Finds a member by name (case does not matter, as for every automation name) and runs it.
// An unknown name, a wrong argument count or a wrong argument type throws InvalidDialogArgument;
// errors the member raises pass through.
MemberValue InvokeMember(CdlgEx& dialog, std::string_view name, MemberKind kind,
                         std::span<const MemberValue> arguments = {});

} // namespace quilvane
