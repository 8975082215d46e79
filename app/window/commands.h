#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "window/picture_window_texts.h"
#include "window/window_texts.h"

// Every command the program offers around the grid, the one place that ties a command's
// caption to its keys and to where it is offered. The window builds its menu bar, its
// fields' menu and its shortcuts from this table, the page its buttons, their `title` and
// `aria-keyshortcuts`, and its key handler; the tests read it to find what to press.

enum class command_id : std::uint8_t {
    open_system,
    save_system,
    copy_system,
    paste_system,
    share_link,
    copy_solution,
    copy_exact_solution,
    clear_system,
    undo,
    enter_equations,
    fractions,
    solution_report,
    solution_steps,
    picture,
    practice,
    help,
    web_site,
    quit,
};

// Where a command is offered; a command may be offered in several places.
enum offered_in : std::uint8_t {
    in_field_menu = 1,  // the right-click menu of every field of the window
    in_menu_bar = 2,    // the window's menu bar
    on_page = 4,        // the page's tool bar (a button)
};

// A key as the window and the page both press it: the modifiers, and the key named as
// Qt's portable text names it ("O", "Delete", "F1"), which is also the `KeyboardEvent.code`
// of the page without its "Key" prefix for a letter.
struct key_chord {
    bool ctrl = false;
    bool shift = false;
    std::string_view key;  // empty: no key
    friend bool operator==(const key_chord&, const key_chord&) = default;
};

// Where the platform has a standard key for a command, the window takes the platform's
// (Qt's QKeySequence::StandardKey of the same name); `keys` is then what it is on Linux,
// and what the page uses.
enum class standard_key : std::uint8_t { none, open, save, quit, help_contents, undo, paste };

// The menu of the window's menu bar that holds a command.
enum class menu_id : std::uint8_t { file, edit, view, solution, help };

struct command {
    command_id id;
    // The command's name in the page: the id of its button, and the name the tests use.
    std::string_view name;
    std::string_view caption;
    key_chord keys;
    standard_key standard;
    menu_id menu;
    std::uint8_t offered;  // offered_in flags; 0 for a command not offered yet
    // The letter of the caption that the menu bar underlines (Alt with it chooses the item
    // in its open menu): its first occurrence in the caption; unique within its menu.
    std::string_view access_key = {};
};

inline constexpr std::string_view solution_steps_caption = "Решение по шагам…";
inline constexpr std::string_view practice_caption = "Решаю сам…";
inline constexpr std::string_view paste_system_caption = "Вставить систему";
inline constexpr std::string_view quit_caption = "Выход";

inline constexpr std::array<command, 18> commands{{
    {command_id::open_system, "open-system", open_system_caption, {true, false, "O"}, standard_key::open,
     menu_id::file, in_field_menu | in_menu_bar | on_page, "О"},
    {command_id::save_system, "save-system", save_system_caption, {true, false, "S"}, standard_key::save,
     menu_id::file, in_field_menu | in_menu_bar | on_page, "С"},
    {command_id::copy_system, "copy-system", copy_system_caption, {true, true, "S"}, standard_key::none,
     menu_id::edit, in_field_menu | in_menu_bar | on_page, "К"},
    {command_id::paste_system, "paste-system", paste_system_caption, {true, true, "V"}, standard_key::none,
     menu_id::edit, in_menu_bar, "В"},
    {command_id::share_link, "share-link", share_link_caption, {}, standard_key::none, menu_id::edit, on_page, "л"},
    {command_id::copy_solution, "copy-x", copy_solution_caption, {true, true, "C"}, standard_key::none,
     menu_id::edit, in_field_menu | in_menu_bar | on_page, "б"},
    {command_id::copy_exact_solution, "copy-exact-x", copy_exact_solution_caption, {true, true, "E"},
     standard_key::none, menu_id::edit, in_field_menu | in_menu_bar, "ч"},
    {command_id::clear_system, "clear-system", clear_system_caption, {true, true, "Delete"}, standard_key::none,
     menu_id::edit, in_field_menu | in_menu_bar | on_page, "и"},
    {command_id::undo, "undo", undo_caption, {true, false, "Z"}, standard_key::undo, menu_id::edit,
     in_menu_bar | on_page, "О"},
    {command_id::enter_equations, "enter-equations", enter_equations_caption, {}, standard_key::none, menu_id::edit,
     in_menu_bar | on_page, "у"},
    // A choice that stays on until turned off: the window's item is checkable, the page's
    // button pressed.
    {command_id::fractions, "fractions", fractions_caption, {}, standard_key::none, menu_id::view,
     in_menu_bar | on_page, "Д"},
    {command_id::solution_report, "solution-report", solution_report_caption, {true, false, "I"},
     standard_key::none, menu_id::solution, in_field_menu | in_menu_bar | on_page, "С"},
    {command_id::solution_steps, "solution-steps", solution_steps_caption, {true, false, "J"}, standard_key::none,
     menu_id::solution, in_field_menu | in_menu_bar | on_page, "ш"},
    {command_id::picture, "picture", picture_caption, {true, false, "G"}, standard_key::none, menu_id::solution,
     in_field_menu | in_menu_bar | on_page, "Г"},
    {command_id::practice, "solve-yourself", practice_caption, {true, true, "J"}, standard_key::none, menu_id::solution,
     in_field_menu | in_menu_bar | on_page, "м"},
    {command_id::help, "help", button3_caption, {false, false, "F1"}, standard_key::help_contents, menu_id::help,
     in_menu_bar, "С"},
    {command_id::web_site, "web-site", button2_caption, {}, standard_key::none, menu_id::help, in_menu_bar, "а"},
    {command_id::quit, "quit", quit_caption, {true, false, "Q"}, standard_key::quit, menu_id::file, in_menu_bar, "В"},
}};

constexpr const command& command_of(command_id id) {
    for (const command& c : commands)
        if (c.id == id) return c;
    return commands[0];  // unreachable: every id has its row
}

// The menus of the window's menu bar, in its order, with the letter each underlines
// (Alt with it, or F10 and it, opens the menu).
struct menu {
    menu_id id;
    std::string_view caption;
    std::string_view access_key;
};
inline constexpr std::array<menu, 5> menus{{
    {menu_id::file, "Файл", "Ф"},
    {menu_id::edit, "Правка", "П"},
    {menu_id::view, "Вид", "В"},
    {menu_id::solution, "Решение", "Р"},
    {menu_id::help, "Справка", "С"},
}};

// A caption with its access key marked as menus mark it: "&" before the key's first
// occurrence, any "&" of the caption doubled ("Открыть систему…", "О" → "&Открыть систему…").
std::string marked_caption(std::string_view caption, std::string_view access_key);

// The key as a menu shows it ("Ctrl+Shift+C"; Qt's portable text reads it back) and as
// `aria-keyshortcuts` names it ("Control+Shift+C"); empty where the command has no key.
std::string key_text(const key_chord& keys);
std::string aria_key_text(const key_chord& keys);
