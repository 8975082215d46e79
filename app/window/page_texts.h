#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every text of the window that the page's markup holds, by the name index.html asks for
// it with (the build writes them into it, web/first_view.js); the steps' own are
// steps/steps_texts.h's, which the page joins to these.
struct page_text {
    std::string_view name;
    std::string text;
};

std::vector<page_text> window_page_texts();
