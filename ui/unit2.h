#pragma once

#include "form.h"
#include "rich_edit.h"

// The help window: a fixed page of text on a scrolling content area, created hidden at
// start-up and shown by the main window's help button. The page (RichEdit1, none until
// then) is made with its text when the window is first shown: the main window's first
// frame does not show it, and a text control and its document are much of start-up's memory.
class TForm2 : public TForm {
    Q_OBJECT

public:
    // Laid out for the screen the window opens on.
    explicit TForm2(QWidget* parent = nullptr);
    // Laid out for a screen of `logical_dpi` pixels per inch, whatever the real one is.
    TForm2(QWidget* parent, double logical_dpi);

    TRichEdit* RichEdit1 = nullptr;

    void setVisible(bool visible) override;

private:
    void make_page();

    int font_pixels_ = 0;
};

extern TForm2* Form2;

// The window is designed at 120 pixels per inch; on a screen of another logical resolution
// its content (scroll range, text area, font) is scaled by this factor when it is created.
double help_window_scale(double logical_dpi);
