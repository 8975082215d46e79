/*
 * Gathers the window's wording into one list of name and text pairs for the page's markup. Fixed
 * wording is copied from the constants of the text headers, while the first button's caption, the
 * description and the help text are asked of their functions. Nothing is kept between calls: each
 * builds the whole list anew and hands it to the caller.
 */
#include "window/page_texts.h"

#include "window/commands.h"
#include "window/help_text.h"
#include "window/maker.h"
#include "window/picture_window_texts.h"
#include "window/window_texts.h"

// A name is only a view, and here it points at a string literal, which lasts as long as the
// program; a name built at run time would dangle once its string was gone. A text is an owned
// string, since button1_caption() and page_description() return temporaries that end with this
// statement. A name changed here must change in index.html too.
std::vector<page_text> window_page_texts() {
    return {
        {"caption", std::string(main_window_caption)},
        {"description", std::string(page_description())},
        {"applicationTitle", std::string(application_title)},
        {"webAddress", std::string(maker_web_address)},
        {"button1Caption", std::string(button1_caption())},
        {"button1Sentence", std::string(button1_sentence)},
        {"button2Caption", std::string(button2_caption)},
        {"button3Caption", std::string(button3_caption)},
        {"toolsCaption", std::string(page_tools_caption)},
        {"systemOrderCaption", std::string(system_order_caption)},
        {"separatorCaption", std::string(separator_caption)},
        {"commaSeparatorCaption", std::string(comma_separator_caption)},
        {"pointSeparatorCaption", std::string(point_separator_caption)},
        {"copySolutionCaption", std::string(copy_solution_caption)},
        {"clearSystemCaption", std::string(clear_system_caption)},
        {"undoCaption", std::string(undo_caption)},
        {"openSystemCaption", std::string(open_system_caption)},
        {"saveSystemCaption", std::string(save_system_caption)},
        {"copySystemCaption", std::string(copy_system_caption)},
        {"shareLinkCaption", std::string(share_link_caption)},
        {"equationsDialogCaption", std::string(equations_dialog_caption)},
        {"equationsHintText", std::string(equations_hint_text)},
        {"cancelCaption", std::string(cancel_caption)},
        {"solutionReportWindowCaption", std::string(solution_report_window_caption)},
        {"helpWindowCaption", std::string(help_window_caption)},
        {"helpText", std::string(help_text())},
        {"pictureWindowCaption", std::string(picture_window_caption)},
        {"savePictureCaption", std::string(save_picture_caption)},
        {"copyPictureCaption", std::string(copy_picture_caption)},
        {"resetPictureCaption", std::string(reset_picture_caption)},
        {"linesPictureHint", std::string(lines_picture_hint)},
        {"planesPictureHint", std::string(planes_picture_hint)},
        {"pictureFileName", std::string(picture_file_name)},
        {"closeCaption", std::string(close_caption)},
        {"okCaption", std::string(ok_caption)},
    };
}
