#pragma once

#include <string_view>

// The help text: 44 lines joined by line feeds, line 41 naming the maker's web address.
// The help window and the web page show this one copy.
std::string_view help_text();
