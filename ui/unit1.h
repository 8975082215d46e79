#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "button.h"
#include "edit.h"
#include "form.h"
#include "grid.h"
#include "notify_event.h"

class grid_entry;
class system_files;

// The main window: the 16 x 16 grid of A, the columns Y and X, and the three buttons.
class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // a[r][c] is the field aRRCC (RR = r + 1, CC = c + 1); y[r] is yRR, x[r] is xRR.
    std::array<std::array<TEdit*, matrix_order>, matrix_order> a{};
    std::array<TEdit*, matrix_order> y{};
    std::array<TEdit*, matrix_order> x{};
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;

    // Block paste, drop, clear and copy of X, and their undo (owned by the form).
    grid_entry* grid = nullptr;
    // Opening, saving and copying a system (owned by the form).
    system_files* files = nullptr;

    // The entry field of index i in the solve's order: a0101 … a1616 row by row, then y01 … y16.
    TEdit* EntryField(std::size_t i) const { return GridField(field_place(i)); }
    // The A or Y field at a place of [A | Y].
    TEdit* GridField(grid_place at) const { return at.column == y_column ? y[at.row] : a[at.row][at.column]; }
    // The 272 A and Y texts as typed (UTF-8), in the solve's order: what the solve, the
    // solution report and the system's file and copy read.
    std::array<std::string, field_count> FieldTexts() const;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
};

extern TForm1* Form1;
