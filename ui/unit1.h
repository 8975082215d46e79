#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "button.h"
#include "edit.h"
#include "form.h"
#include "grid.h"
#include "notify_event.h"

class QResizeEvent;
class TLabel;
class grid_entry;
class main_menu;
class size_choice;
class status_line;
class system_files;
struct solution_analysis;

// The main window: the 16 x 16 grid of A, the columns Y and X, and the three buttons on
// the content area; around it, never inside it, the menu bar with the size choice in its
// corner, and the status line below.
class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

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
    // Above the content area: every command, and the size of the system shown.
    main_menu* MenuBar = nullptr;
    size_choice* sizes = nullptr;
    // Below it: what the last solve found.
    status_line* StatusLine = nullptr;

    // Shows A[1..n][1..n], Y[1..n] and X[1..n] with their labels, Y and X right beside A
    // and Button1 as wide as that block; every other field and label hidden. At 16 the
    // content area is the whole window as laid out. Changes no text: size_choice decides
    // when a size may hide fields.
    void SetSystemOrder(std::size_t order);
    std::size_t SystemOrder() const { return order_; }

    // The entry field of index i in the solve's order: a0101 … a1616 row by row, then y01 … y16.
    TEdit* EntryField(std::size_t i) const { return GridField(field_place(i)); }
    // The A or Y field at a place of [A | Y].
    TEdit* GridField(grid_place at) const { return at.column == y_column ? y[at.row] : a[at.row][at.column]; }
    // The 272 A and Y texts as typed (UTF-8), in the solve's order: what the solve, the
    // solution report and the system's file and copy read.
    std::array<std::string, field_count> FieldTexts() const;

    // «Дроби в полях»: whether a field may hold a fraction ("1/3"), for the rest of the
    // session (the window keeps no settings). A field hidden by the size that now reads as
    // a number comes in sight.
    void SetFractions(bool on);
    bool Fractions() const;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);

    // Whether the status line still waits for the analysis of the last solve. Button1Click
    // writes X and returns; the analysis (the exact answer with it) follows from the event
    // loop once X has been painted, and is dropped if a field changes or a new solve comes
    // before it.
    bool StatusPending() const { return pending_ != nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    struct solved_run;

    void place_bars();
    void show_status(const solution_analysis& analysis);
    void show_status_later(std::unique_ptr<solved_run> run);
    // X drawn as the solution of the fields (true) or as belonging to no current system.
    void show_x_current(bool current);
    void set_tab_order(std::size_t order);

    std::array<std::array<TLabel*, matrix_order>, matrix_order> a_labels_{};
    std::array<TLabel*, matrix_order> y_labels_{};
    std::array<TLabel*, matrix_order> x_labels_{};
    std::size_t order_ = matrix_order;
    // Whether the status line speaks of the fields as they are: a change makes it stale.
    bool status_current_ = false;
    // The last solve, waiting for its analysis (StatusPending).
    std::unique_ptr<solved_run> pending_;
    // False from a solve that gave no X (no solution, an error) until one that does.
    bool x_current_ = true;
    bool placing_bars_ = false;
};

extern TForm1* Form1;
