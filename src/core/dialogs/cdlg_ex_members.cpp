/*
 * Lets callers read, set and run CdlgEx members by name. Each table row ties a name and a kind to
 * a plain function that checks the argument count, unpacks the arguments, calls the member through
 * a pointer fixed at compile time and packs the result into a MemberValue. InvokeMember searches
 * the rows in order and runs the first whose kind and name both match. The adapters keep no state;
 * whatever changes, changes in the dialog passed in.
 */
#include "dialogs/cdlg_ex_members.hpp"

#include <array>
#include <type_traits>

#include "dialogs/dialog_errors.hpp"

namespace quilvane {

namespace {

using Args = std::span<const MemberValue>;

// Needs index to be within the arguments, so Expect has to run first. The held type must match
// exactly: a boolean given for a number is a mismatch, not 0 or 1.
template <typename T> T Take(Args arguments, std::size_t index) {
    // Color is not one of the variant's types, so it travels as its 32-bit number, and get_if on
    // it would not compile.
    if constexpr (std::is_same_v<T, Color>) {
        return Color(Take<std::int32_t>(arguments, index));
    } else {
        if (const auto* value = std::get_if<T>(&arguments[index])) {
            return *value;
        }
        throw InvalidDialogArgument("Type mismatch");
    }
}

void Expect(Args arguments, std::size_t count) {
    if (arguments.size() != count) {
        throw InvalidDialogArgument("Wrong number of arguments");
    }
}

// The getter's return type picks the overload, and with it the type the caller finds in the
// variant.
MemberValue Wrap(bool value) {
    return value;
}
MemberValue Wrap(std::int32_t value) {
    return value;
}
MemberValue Wrap(const std::u16string& value) {
    return value;
}
MemberValue Wrap(Color value) {
    return value.value();
}

// Left undefined, so that Put with anything but a one-argument, non-const void member of CdlgEx
// fails to compile.
template <typename> struct SetterOf;
// Drops const and reference from the parameter, because Take looks up plain value types.
template <typename A> struct SetterOf<void (CdlgEx::*)(A)> { using type = std::remove_cvref_t<A>; };

template <auto Getter> MemberValue Get(CdlgEx& dialog, Args arguments) {
    Expect(arguments, 0);
    return Wrap((dialog.*Getter)());
}

// Gives back an empty value, as there is nothing to return from a setter.
template <auto Setter> MemberValue Put(CdlgEx& dialog, Args arguments) {
    Expect(arguments, 1);
    (dialog.*Setter)(Take<typename SetterOf<decltype(Setter)>::type>(arguments, 0));
    return {};
}

// Throws away whatever the member returns, so ShowFolder and ShowFormat, which return something,
// have adapters of their own.
template <auto Show> MemberValue Call(CdlgEx& dialog, Args arguments) {
    Expect(arguments, 0);
    (dialog.*Show)();
    return {};
}

// The caller gets a text rather than an empty value; the folder itself must then be read through
// InitDir.
MemberValue CallFolder(CdlgEx& dialog, Args arguments) {
    Expect(arguments, 0);
    return dialog.ShowFolder();
}

MemberValue CallFormat(CdlgEx& dialog, Args arguments) {
    Expect(arguments, 3);
    return dialog.ShowFormat(Take<std::int32_t>(arguments, 0), Take<std::int32_t>(arguments, 1),
                             Take<std::int32_t>(arguments, 2));
}

MemberValue CallObjectProp(CdlgEx& dialog, Args arguments) {
    Expect(arguments, 2);
    dialog.ShowObjectProp(Take<std::u16string>(arguments, 0), Take<std::u16string>(arguments, 1));
    return {};
}

constexpr auto G = MemberKind::PropertyGet;
constexpr auto P = MemberKind::PropertyPut;
constexpr auto M = MemberKind::Method;

// Overloaded getters and setters share a name, so each is picked by its exact type.
template <typename T> using Getter = T (CdlgEx::*)() const;
// Matches setters that take their value by copy; one taking a const reference would not convert to
// this type.
template <typename T> using Setter = void (CdlgEx::*)(T);
using Text = std::u16string;
using Int = std::int32_t;

// `type` names a template argument, where parentheses cannot go.
// clang-format off
// NOLINTBEGIN(bugprone-macro-parentheses)
#define QUILVANE_GETSET(name, type) \
    MemberEntry{#name, G, &Get<static_cast<Getter<type>>(&CdlgEx::name)>}, \
    MemberEntry{#name, P, &Put<static_cast<Setter<type>>(&CdlgEx::name)>}
// Puts the setter first, for the properties whose setter the class declares first, so the table
// keeps the interface's order.
#define QUILVANE_SETGET(name, type) \
    MemberEntry{#name, P, &Put<static_cast<Setter<type>>(&CdlgEx::name)>}, \
    MemberEntry{#name, G, &Get<static_cast<Getter<type>>(&CdlgEx::name)>}
// Needs no cast, since the Show members are not overloaded.
#define QUILVANE_SHOW(name) MemberEntry{#name, M, &Call<&CdlgEx::name>}
// NOLINTEND(bugprone-macro-parentheses)
// clang-format on

const std::array kMembers{
    MemberEntry{"Action", P, &Put<&CdlgEx::Action>},
    QUILVANE_SETGET(CancelError, bool),
    QUILVANE_GETSET(hOwner, Handle),
    QUILVANE_GETSET(flags, Int),
    QUILVANE_GETSET(DialogTitle, Text),
    QUILVANE_GETSET(DialogPrompt, Text),
    QUILVANE_GETSET(AppName, Text),
    QUILVANE_SETGET(hIcon, Handle),
    QUILVANE_GETSET(Bold, bool),
    QUILVANE_GETSET(FontName, Text),
    QUILVANE_GETSET(FontSize, Int),
    QUILVANE_GETSET(Italic, bool),
    QUILVANE_GETSET(StrikeThru, bool),
    QUILVANE_GETSET(Underline, bool),
    QUILVANE_GETSET(DefaultExt, Text),
    QUILVANE_GETSET(FileName, Text),
    QUILVANE_GETSET(FileTitle, Text),
    QUILVANE_GETSET(Filter, Text),
    QUILVANE_GETSET(FilterIndex, Int),
    QUILVANE_GETSET(InitDir, Text),
    QUILVANE_GETSET(IconSize, Int),
    QUILVANE_GETSET(HelpCommand, Int),
    QUILVANE_GETSET(HelpFile, Text),
    QUILVANE_GETSET(HelpKey, Int),
    QUILVANE_GETSET(RGBResult, Color),
    QUILVANE_SHOW(ShowShutDown),
    QUILVANE_SHOW(ShowRestart),
    QUILVANE_SHOW(ShowRun),
    MemberEntry{"ShowFormat", M, &CallFormat},
    QUILVANE_SHOW(ShowIcon),
    MemberEntry{"ShowFolder", M, &CallFolder},
    MemberEntry{"ShowObjectProp", M, &CallObjectProp},
    QUILVANE_SHOW(ShowAbout),
    QUILVANE_SHOW(ShowOpen),
    QUILVANE_SHOW(ShowSave),
    QUILVANE_SHOW(ShowHelp),
    QUILVANE_SHOW(ShowColor),
    QUILVANE_SHOW(ShowFont),
    QUILVANE_SHOW(ShowPrinter),
    QUILVANE_SHOW(ShowFindFiles),
};

#undef QUILVANE_GETSET
#undef QUILVANE_SETGET
#undef QUILVANE_SHOW

// Folds only the letters A to Z, whatever the locale: "showopen" equals "ShowOpen", and other
// bytes must be identical.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

// The span views the static table and owns nothing.
std::span<const MemberEntry> CdlgExMembers() {
    return kMembers;
}

MemberValue InvokeMember(CdlgEx& dialog, std::string_view name, MemberKind kind,
                         std::span<const MemberValue> arguments) {
    for (const auto& member : kMembers) {
        // The kind tells a property's two rows apart.
        if (member.kind == kind && SameName(member.name, name)) {
            return member.invoke(dialog, arguments);
        }
    }
    // Also reached when the name exists under another kind: reading "Action" ends here, as it can
    // only be put.
    throw InvalidDialogArgument("Member not found");
}

} // namespace quilvane
