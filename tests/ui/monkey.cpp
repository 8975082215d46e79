// A seeded random session on the real main and help windows (offscreen): typing of any
// text, Tab, the clipboard keys, block pastes that fit and that do not, drops of random
// files and texts, the grid's undo, the fields' context menu, Backspace and Delete, clicks
// on fields and on the three buttons, the help window opened and closed, resizing,
// scrolling and locale changes. The monkey keeps its own model of every field and of the
// grid's undo, and checks it after each event: only the monkey's own edits, pastes, drops
// and undos change a field of A, Y or X, X changes only by a solve and then holds what
// solve_command gives for the fields as typed, and there is at most one help window. The message box, the error display and the web-site opener are replaced by
// recorders through their seams, so nothing modal opens.
//
//   monkey [--seed=N] [--events=N]
//
// A failure prints the seed and the event number: the same arguments replay it exactly.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QMimeData>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <vector>
#include <string>
#include <string_view>
#include <vector>

#include "answer/exact_x.h"
#include "answer/solution_report.h"
#include "answer/solve_command.h"
#include "application.h"
#include "error_display.h"
#include "error_text.h"
#include "exceptions.h"
#include "file_dialog.h"
#include "grid_entry.h"
#include "message_box.h"
#include "number_text.h"
#include "shell.h"
#include "system/input_error.h"
#include "system/input_file.h"
#include "system/system_text.h"
#include "system/system_writer.h"
#include "system_files.h"
#include "unit1.h"
#include "unit2.h"
#include "window/maker.h"

namespace {

constexpr int field_total = 16 * 16 + 16 + 16;  // A row by row, then Y, then X
constexpr int first_x = 16 * 16 + 16;
constexpr int line_edit_limit = 32767;        // QLineEdit's own maximum length

struct options {
    std::uint64_t seed = 1;
    long events = 3000;
};

options parse(int argc, char** argv) {
    options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--seed=")) o.seed = std::strtoull(argv[i] + 7, nullptr, 10);
        else if (arg.starts_with("--events=")) o.events = std::strtol(argv[i] + 9, nullptr, 10);
        else {
            std::fprintf(stderr, "usage: monkey [--seed=N] [--events=N]\n");
            std::exit(2);
        }
    }
    return o;
}

// UTF-8 as the model reads it: every character, a U+FEFF at the start too (QString::fromUtf8
// would drop it as a byte-order mark, and the model would share the fault it looks for).
QString decoded(std::string_view utf8) {
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// Every character that Qt's line edit takes from a key press as it stands.
bool printable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!c.isPrint() || c.isSurrogate()) return false;
    }
    return true;
}

class monkey {
public:
    explicit monkey(options o) : options_(o), random_(o.seed) {
        for (auto& row : Form1->a)
            for (TEdit* f : row) fields_.push_back(f);
        for (TEdit* f : Form1->y) fields_.push_back(f);
        for (TEdit* f : Form1->x) fields_.push_back(f);
        for (TEdit* f : fields_) {
            model_.push_back(f->text());
            // A field's ordinary edit ends the grid's pending undo steps.
            QObject::connect(f, &QLineEdit::textEdited, [this] { edited_ = true; });
        }
        previous_message_ = set_message_presenter([this](std::string_view text) { messages_.emplace_back(text); });
        previous_error_ = set_error_presenter([this](const QString& text) { errors_ << text; });
        previous_opener_ = set_shell_opener([this](std::string_view address) { opened_.emplace_back(address); });
        // The file dialogs answer what the model decided when it chose the open or the save.
        previous_asker_ = set_file_name_asker([this](QWidget*, const file_dialog_request&) { return dialog_answer_; });
        QObject::connect(&closer_, &QTimer::timeout, [this] { close_box(); });
    }
    ~monkey() {
        set_message_presenter(previous_message_);
        set_error_presenter(previous_error_);
        set_shell_opener(previous_opener_);
        set_file_name_asker(previous_asker_);
    }
    monkey(const monkey&) = delete;
    monkey& operator=(const monkey&) = delete;

    int run() {
        std::printf("monkey: seed %llu, %ld events\n", static_cast<unsigned long long>(options_.seed), options_.events);
        std::fflush(stdout);
        for (event_ = 1; event_ <= options_.events; ++event_) {
            expect_ = {};
            one_event();
            QCoreApplication::processEvents();
            check();
        }
        std::printf("monkey: %ld events, %ld solves (%ld with a result, %ld without a solution, %ld errors)",
                    options_.events, solves_, solved_, no_solution_, failed_);
        for (const auto& [what, count] : tally_) std::printf(", %ld %s", count, what.c_str());
        std::printf("; every check held\n");
        return 0;
    }

private:
    // What the current event may do besides leaving everything as the model holds it.
    struct expectation {
        int own_field = -1;                   // a field the monkey edits: takes its new text
        std::optional<QString> own_text;      // ... and this exact text, when the model knows it
        bool solve = false;                   // Button1 was clicked
        std::optional<result_texts> results;  // ... and these are what the solve gives
        std::vector<std::string> messages;    // the message box's texts
        QStringList errors;                   // the error display's texts
        bool opens_site = false;
    };

    // ---- random choices
    std::uint64_t below(std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    QString number_text() {
        const QString sep = QString::fromStdString(FormatSettings.DecimalSeparator);
        QString t;
        if (chance(0.15)) t += chance(0.5) ? u'-' : u'+';
        const int digits = 1 + static_cast<int>(below(chance(0.9) ? 3 : 25));
        for (int i = 0; i < digits; ++i) t += QChar(static_cast<char16_t>(u'0' + below(10)));
        if (chance(0.5)) {
            t += sep;
            for (int i = 0, n = static_cast<int>(below(8)); i < n; ++i) t += QChar(static_cast<char16_t>(u'0' + below(10)));
        }
        if (chance(0.08)) t += QStringLiteral("e%1").arg(static_cast<int>(below(1200)) - 600);
        if (chance(0.05)) t = u' ' + t + u' ';
        return t;
    }

    QString any_text() {
        static const QString pools[] = {
            QStringLiteral("0123456789,.+-eE "),
            QStringLiteral("abcxyzABCXYZ!?#%&*()[]{}<>/\\|'\"`~^_=@$"),
            QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВЮЯ"),
            QStringLiteral("中文字符日本語한국어ΑΒΓαβγשלוםمرحبا٫"),
            QStringLiteral("\u00A0\u2007\u202F\u200B\u200D\u0301\u0308\uFEFF"),
            QString::fromUtf8("😀🎉𝔘𝔫𝔦"),
            QStringLiteral("\t\n\r\x01\x02\x1b\x7f"),
        };
        const QString& pool = pools[below(std::size(pools))];
        QString t;
        const int n = static_cast<int>(below(chance(0.97) ? 12 : 300));
        for (int i = 0; i < n; ++i) {
            qsizetype at = static_cast<qsizetype>(below(static_cast<std::uint64_t>(pool.size())));
            if (pool[at].isLowSurrogate()) --at;
            t += pool[at];
            if (pool[at].isHighSurrogate()) t += pool[at + 1];
        }
        return t;
    }

    QString random_text() {
        if (chance(0.003)) return QString(static_cast<qsizetype>(1000 + below(40000)), QChar(static_cast<char16_t>(u'0' + below(10))));
        return chance(0.8) ? number_text() : any_text();
    }

    // Lines of cells, as a spreadsheet copies them; sometimes larger than the grid.
    QString random_block() {
        const int rows = 1 + static_cast<int>(below(chance(0.9) ? 4 : 20));
        const int cols = 1 + static_cast<int>(below(chance(0.9) ? 4 : 20));
        QString block;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (c) block += u'\t';
                block += chance(0.8) ? number_text() : any_text();
            }
            block += chance(0.3) ? QStringLiteral("\r\n") : QStringLiteral("\n");
        }
        return block;
    }

    // ---- the grid as the model sees it: [A | Y], 16 rows of 17 columns
    static int grid_index(std::size_t row, std::size_t column) {
        return column < 16 ? static_cast<int>(row * 16 + column) : static_cast<int>(256 + row);
    }

    static std::string grid_name(std::size_t row, std::size_t column) {
        if (column == 16) return "Y[" + std::to_string(row + 1) + "]";
        return "A [" + std::to_string(row + 1) + "][" + std::to_string(column + 1) + "]";
    }

    // One step of the grid's undo: the fields that change, each noted with its text before.
    void grid_step(const std::vector<std::pair<int, QString>>& changes) {
        std::vector<std::pair<int, QString>> before;
        for (const auto& [i, text] : changes) {
            if (model_[i] == text) continue;
            before.emplace_back(i, model_[i]);
            model_[i] = text;
        }
        if (!before.empty()) grid_steps_.push_back(std::move(before));
    }

    // What a paste of `clipboard` into field i (of A or Y) does, as far as the model knows
    // it in advance; an ordinary one-field paste is left to own_edit.
    void predict_grid_paste(int i, QLineEdit* e, const QString& clipboard) {
        // A clipboard beyond the reader's bounds (a 17th line) is refused as a file is.
        try {
            check_system_bounds(clipboard.toStdString());
        } catch (const input_error& error) {
            ++tally_["pastes beyond the reader's bounds"];
            expect_.messages.push_back(error.what());
            return;
        }
        QString pasted = clipboard;
        if (pasted.endsWith(QStringLiteral("\r\n"))) pasted.chop(2);
        else if (pasted.endsWith(u'\n')) pasted.chop(1);
        const bool block = pasted.contains(u'\t') || pasted.contains(u';') || pasted.contains(u'\n');
        if (!block) {
            if (!pasted.isEmpty() || e->hasSelectedText()) own_edit(e, replaced(e, pasted));
            return;
        }
        const std::size_t row = i < 256 ? static_cast<std::size_t>(i) / 16 : static_cast<std::size_t>(i - 256);
        const std::size_t column = i < 256 ? static_cast<std::size_t>(i) % 16 : 16;
        const std::string text = pasted.toStdString();
        std::vector<std::vector<std::string_view>> cells;
        text_lines lines(text);
        std::size_t width = 0;
        while (const auto line = lines.next()) {
            cells.emplace_back();
            line_fields pieces(*line);
            while (const auto piece = pieces.next()) cells.back().push_back(*piece);
            width = std::max(width, cells.back().size());
        }
        ++tally_[cells.size() > 16 - row || width > 17 - column ? "block pastes refused" : "block pastes"];
        if (cells.size() > 16 - row || width > 17 - column) {
            expect_.messages.push_back("Блок " + std::to_string(cells.size()) + " x " + std::to_string(width) +
                                       " не помещается: от поля " + grid_name(row, column) + " есть место для " +
                                       std::to_string(16 - row) + " x " + std::to_string(17 - column));
            return;
        }
        std::vector<std::pair<int, QString>> changes;
        for (std::size_t r = 0; r < cells.size(); ++r)
            for (std::size_t c = 0; c < cells[r].size(); ++c)
                changes.emplace_back(grid_index(row + r, column + c),
                                     decoded(cells[r][c]));
        grid_step(changes);
    }

    // A dropped system fills all of A and Y, "0" where it gives nothing, or is refused
    // with the reader's message.
    void predict_drop(const std::optional<std::string>& path, const std::string& text) {
        try {
            const std::string read = path ? read_input(*path) : text;
            const field_texts fields = fields_from_text(read);
            std::vector<std::pair<int, QString>> changes;
            for (std::size_t i = 0; i < field_count; ++i)
                changes.emplace_back(static_cast<int>(i), fields[i] ? decoded(*fields[i])
                                                                    : QStringLiteral("0"));
            grid_step(changes);
            ++tally_["drops"];
        } catch (const input_error& error) {
            ++tally_["drops refused"];
            expect_.errors << QString::fromStdString(error_display_text(error.what()));
        }
    }

    // A and Y as the writer sees them.
    system_field_texts system_model() const {
        system_field_texts texts;
        for (int i = 0; i < first_x; ++i) texts[static_cast<std::size_t>(i)] = model_[i].toStdString();
        return texts;
    }

    QString system_file_path() const { return folder_.filePath(QStringLiteral("kept.txt")); }

    // The open reads back the run's one file once a save has written it; now and then the
    // dialog is cancelled, which changes nothing.
    void predict_open() {
        if (!saved_ || chance(0.3)) {
            ++tally_["file dialogs cancelled"];
            dialog_answer_.clear();
            return;
        }
        ++tally_["opens"];
        dialog_answer_ = system_file_path();
        std::vector<std::pair<int, QString>> changes;
        for (int i = 0; i < first_x; ++i) changes.emplace_back(i, (*saved_)[static_cast<std::size_t>(i)]);
        grid_step(changes);
    }

    void predict_save() {
        if (chance(0.3)) {
            ++tally_["file dialogs cancelled"];
            dialog_answer_.clear();
            return;
        }
        dialog_answer_ = system_file_path();
        try {
            system_file_text(system_model());
            ++tally_["saves"];
            saved_.emplace(model_.begin(), model_.begin() + first_x);
        } catch (const input_error& error) {
            ++tally_["saves refused"];
            expect_.errors << QString::fromStdString(error_display_text(error.what()));
        }
    }

    void predict_copy_system() {
        try {
            expect_clipboard_ = decoded(system_clipboard_text(system_model()));
            ++tally_["system copies"];
        } catch (const input_error& error) {
            ++tally_["system copies refused"];
            expect_.errors << QString::fromStdString(error_display_text(error.what()));
        }
    }

    void predict_grid_undo() {
        if (grid_steps_.empty()) return;
        ++tally_["grid undos"];
        for (const auto& [i, text] : grid_steps_.back()) model_[i] = text;
        grid_steps_.pop_back();
    }

    void predict_clear() {
        ++tally_["clears"];
        std::vector<std::pair<int, QString>> changes;
        for (int i = 0; i < first_x; ++i) changes.emplace_back(i, QStringLiteral("0"));
        grid_step(changes);
    }

    QString x_column() const {
        QString column;
        for (int r = 0; r < 16; ++r) column += model_[first_x + r] + u'\n';
        return column;
    }

    // ---- the events
    QWidget* focus() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w : Form1;
    }

    int field_index(const QWidget* w) const {
        for (int i = 0; i < field_total; ++i)
            if (fields_[i] == w) return i;
        return -1;
    }

    void log(std::string what) {
        recent_.push_back("event " + std::to_string(event_) + ": " + std::move(what));
        if (recent_.size() > 12) recent_.pop_front();
    }

    static std::string utf8(const QString& s, qsizetype limit = 60) {
        QString shown = s.left(limit);
        shown.replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t")).replace(u'\r', QStringLiteral("\\r"));
        std::string out = shown.toStdString();
        if (s.size() > limit) out += "...(" + std::to_string(s.size()) + ")";
        return out;
    }

    // The text after the selection (or nothing, at the cursor) is replaced by `inserted`,
    // as the line edit does for a key press or a paste.
    static QString replaced(const QLineEdit* e, const QString& inserted) {
        QString text = e->text();
        qsizetype at = e->cursorPosition();
        if (e->hasSelectedText()) {
            at = e->selectionStart();
            text.remove(at, e->selectedText().size());
        }
        text.insert(at, inserted.left(std::max<qsizetype>(0, line_edit_limit - text.size())));
        return text;
    }

    void own_edit(QWidget* w, std::optional<QString> text) {
        const int i = field_index(w);
        if (i < 0) return;
        expect_.own_field = i;
        expect_.own_text = std::move(text);
    }

    // A field of A or Y whose text is not a number, if any: typing goes there half the
    // time, so that solves with a result keep coming however much garbage was typed.
    int field_to_repair() const {
        for (int i = 0; i < first_x; ++i) {
            try {
                StrToFloat(model_[i].toStdString(), FormatSettings);
            } catch (const Exception&) {
                return i;
            }
        }
        return -1;
    }

    void type_text() {
        const int repair = chance(0.5) ? field_to_repair() : -1;
        if (repair >= 0) {
            click(fields_[repair]);
            key(Qt::Key_A, Qt::ControlModifier, "Ctrl+A");
        }
        QWidget* w = focus();
        const QString text = repair >= 0 ? number_text() : random_text();
        log("type '" + utf8(text) + "' into " + w->objectName().toStdString());
        auto* e = qobject_cast<QLineEdit*>(w);
        own_edit(w, e && printable(text) && !text.isEmpty() ? std::optional(replaced(e, text)) : std::nullopt);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers, const char* name) {
        QWidget* w = focus();
        log(std::string("key ") + name + " on " + w->objectName().toStdString());
        QTest::keyClick(w, k, modifiers);
    }

    void clipboard_key() {
        QWidget* w = focus();
        auto* e = qobject_cast<QLineEdit*>(w);
        switch (below(6)) {
        case 0:
            key(Qt::Key_A, Qt::ControlModifier, "Ctrl+A");
            break;
        case 1: {
            const QString selected = e ? e->selectedText() : QString();
            key(Qt::Key_C, Qt::ControlModifier, "Ctrl+C");
            if (!selected.isEmpty()) expect_clipboard_ = selected;
            break;
        }
        case 2: {
            const QString selected = e ? e->selectedText() : QString();
            if (e) {
                QString after = e->text();
                if (e->hasSelectedText()) after.remove(e->selectionStart(), selected.size());
                own_edit(w, after);
            }
            key(Qt::Key_X, Qt::ControlModifier, "Ctrl+X");
            if (!selected.isEmpty()) expect_clipboard_ = selected;
            break;
        }
        case 3:
            if (chance(0.5)) QApplication::clipboard()->setText(chance(0.6) ? random_block() : random_text());
            log("clipboard '" + utf8(QApplication::clipboard()->text()) + "'");
            predict_paste(w);
            key(Qt::Key_V, Qt::ControlModifier, "Ctrl+V");
            break;
        case 4:
            predict_undo(w);
            key(Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z");
            break;
        default:
            own_edit(w, std::nullopt);  // the line edit's own redo
            key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z");
            break;
        }
    }

    void predict_paste(QWidget* w) {
        const int i = field_index(w);
        if (i < 0) return;
        if (i < first_x) predict_grid_paste(i, static_cast<QLineEdit*>(w), QApplication::clipboard()->text());
        else own_edit(w, replaced(static_cast<QLineEdit*>(w), QApplication::clipboard()->text()));
    }

    // Ctrl+Z in any field takes back the grid's last block step while one is pending,
    // and is otherwise the field's own undo.
    void predict_undo(QWidget* w) {
        if (field_index(w) < 0) return;
        if (!grid_steps_.empty()) predict_grid_undo();
        else own_edit(w, std::nullopt);
    }

    // The menu's keys belong to the main window, wherever its focus is.
    void window_key() {
        const bool main_active = QApplication::activeWindow() == Form1;
        switch (below(6)) {
        case 0:
            if (main_active) expect_clipboard_ = x_column();
            key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+C");
            break;
        case 5:
            if (main_active) predict_exact_copy();
            key(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+E");
            break;
        case 1:
            if (main_active) predict_clear();
            key(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Delete");
            break;
        case 2:
            if (main_active) predict_open();
            key(Qt::Key_O, Qt::ControlModifier, "Ctrl+O");
            break;
        case 3:
            if (main_active) predict_save();
            key(Qt::Key_S, Qt::ControlModifier, "Ctrl+S");
            break;
        default:
            if (main_active) predict_copy_system();
            key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+S");
            break;
        }
    }

    // A file or a text dragged in from outside and dropped on a field or the window.
    void drop() {
        QMimeData data;
        std::optional<std::string> path;
        std::string text;
        const std::uint64_t what = below(10);
        if (what < 4) {
            text = (chance(0.7) ? random_block() : random_text()).toStdString();
            data.setText(decoded(text));
            text = data.text().toStdString();
        } else {
            path = folder_.filePath(QStringLiteral("dropped-%1.csv").arg(event_)).toStdString();
            if (what < 9) {
                QFile file(QString::fromStdString(*path));
                if (!file.open(QIODevice::WriteOnly)) fail("cannot write " + *path);
                if (chance(0.7)) {
                    file.write(random_block().toUtf8());
                } else {
                    QByteArray bytes;
                    for (std::uint64_t n = below(600); n > 0; --n) bytes += static_cast<char>(below(256));
                    file.write(bytes);
                }
            }  // else a file that is not there
            data.setUrls({QUrl::fromLocalFile(QString::fromStdString(*path))});
        }
        const bool onto_field = chance(0.7);
        QWidget* target = onto_field ? static_cast<QWidget*>(fields_[below(field_total)]) : Form1->Content();
        log("drop " + std::string(path ? "file" : "text '" + utf8(decoded(text)) + "'") + " onto " +
            (onto_field ? target->objectName().toStdString() : "the window"));
        predict_drop(path, text);
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        QCoreApplication::processEvents();  // the drop is read once it has returned
    }

    // The field's context menu, and one of its items or none.
    void context_menu() {
        const int i = static_cast<int>(below(field_total));
        TEdit* f = fields_[i];
        activate(Form1);
        f->setFocus();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), f->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(f, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) fail("no context menu on " + f->objectName().toStdString());
        std::vector<QAction*> items;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isEnabled()) items.push_back(a);
        if (items.empty() || chance(0.1)) {
            log("context menu of " + f->objectName().toStdString() + ", closed");
            menu->close();
            return;
        }
        QAction* item = items[below(items.size())];
        ++tally_["context menu items"];
        log("context menu of " + f->objectName().toStdString() + ": " + item->text().toStdString());
        // Qt's own items, by their object name where Qt gives one, else by Qt's own words.
        const auto is = [item](const char* name, const char* text) {
            return item->objectName() == QLatin1String(name) ||
                   item->text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", text);
        };
        if (item == Form1->grid->copy_solution_action()) expect_clipboard_ = x_column();
        else if (item == Form1->grid->copy_exact_solution_action()) predict_exact_copy();
        else if (item == Form1->grid->clear_system_action()) predict_clear();
        else if (item == Form1->files->open_system_action()) predict_open();
        else if (item == Form1->files->save_system_action()) predict_save();
        else if (item == Form1->files->copy_system_action()) predict_copy_system();
        else if (is("edit-paste", "&Paste")) predict_paste(f);
        else if (is("edit-undo", "&Undo")) predict_undo(f);
        else if (is("edit-copy", "&Copy")) {
            if (f->hasSelectedText()) expect_clipboard_ = f->selectedText();
        } else if (!is("select-all", "Select All")) own_edit(f, std::nullopt);  // redo, cut, delete
        item->trigger();
        menu->close();
    }

    void erase() {
        QWidget* w = focus();
        own_edit(w, std::nullopt);  // one character or one cluster: checked by check_erase
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            erase_from_ = e->text();
            erase_cursor_ = e->hasSelectedText() ? -1 : e->cursorPosition();
            if (e->hasSelectedText()) own_edit(w, QString(erase_from_).remove(e->selectionStart(), e->selectedText().size()));
        }
        if (chance(0.5)) key(Qt::Key_Backspace, Qt::NoModifier, "Backspace");
        else key(Qt::Key_Delete, Qt::NoModifier, "Delete");
    }

    void move_cursor() {
        static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
        const Qt::Key k = keys[below(std::size(keys))];
        const bool shift = chance(0.5);
        key(k, shift ? Qt::ShiftModifier : Qt::NoModifier, shift ? "Shift+move" : "move");
    }

    // A click on a window makes it the active one, as the window manager does.
    static void activate(QWidget* window) {
        if (QApplication::activeWindow() == window) return;
        window->activateWindow();
        QCoreApplication::processEvents();
    }

    void click_field() { click(fields_[below(field_total)]); }

    void click(TEdit* f) {
        activate(Form1);
        const QPoint at(static_cast<int>(below(static_cast<std::uint64_t>(std::max(1, f->width())))), f->height() / 2);
        log("click " + f->objectName().toStdString());
        QTest::mouseClick(f, Qt::LeftButton, Qt::NoModifier, at);
    }

    void predict_solve() {
        std::array<std::string, field_count> texts;
        field_texts views;
        for (std::size_t i = 0; i < field_count; ++i) {
            texts[i] = model_[static_cast<int>(i)].toStdString();
            views[i] = texts[i];
        }
        expect_.solve = true;
        std::vector<std::string> predicted;
        const message_presenter shown = set_message_presenter([&](std::string_view text) { predicted.emplace_back(text); });
        try {
            expect_.results = solve_command(views, FormatSettings);
        } catch (const Exception& e) {
            expect_.errors << QString::fromStdString(error_display_text(e.Message()));
        }
        set_message_presenter(shown);
        expect_.messages = predicted;
    }

    // "Копировать точный столбец X": the exact X of the fields as the model has them; for a
    // field that is no number, Button1's error; without an exact X, the line that says why.
    void predict_exact_copy() {
        std::array<std::string, field_count> texts;
        field_texts views;
        for (std::size_t i = 0; i < field_count; ++i) {
            texts[i] = model_[static_cast<int>(i)].toStdString();
            views[i] = texts[i];
        }
        ++tally_["exact copies"];
        const solution_report report = make_solution_report(views, FormatSettings);
        if (report.what == solution_report::status::error && report.failing_field) {
            expect_.errors << QString::fromStdString(report.error_text);
            return;
        }
        const exact_x_text exact = exact_x_of(report);
        if (exact.what == exact_x_text::kind::solved)
            expect_clipboard_ = decoded(exact.lines());
        else
            expect_.messages.push_back(exact.text);
    }

    void button(TButton* b, bool from_keyboard) {
        if (b == Form1->Button1) predict_solve();
        if (b == Form1->Button2) expect_.opens_site = true;
        if (from_keyboard) {
            log("Space/Enter on " + b->objectName().toStdString());
            b->setFocus();
            QTest::keyClick(b, chance(0.5) ? Qt::Key_Space : Qt::Key_Return);
        } else {
            log("click " + b->objectName().toStdString());
            activate(b->window());
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(std::min(b->width() / 2, 300), b->height() / 2));
        }
    }

    void resize_or_scroll() {
        TForm* form = chance(0.8) ? static_cast<TForm*>(Form1) : static_cast<TForm*>(Form2);
        const std::string name = form == Form1 ? "main window" : "help window";
        switch (below(5)) {
        case 0:
            form->resize(100 + static_cast<int>(below(2600)), 80 + static_cast<int>(below(1400)));
            log("resize the " + name);
            break;
        case 1: {
            const QPoint at(10, 10);
            QWheelEvent wheel(at, form->viewport()->mapToGlobal(at), QPoint(), QPoint(chance(0.3) ? 120 : 0, chance(0.5) ? 120 : -120),
                              Qt::NoButton, chance(0.2) ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(form->viewport(), &wheel);
            log("wheel on the " + name);
            break;
        }
        case 2: {
            QScrollBar* bar = chance(0.5) ? form->horizontalScrollBar() : form->verticalScrollBar();
            bar->setValue(static_cast<int>(below(static_cast<std::uint64_t>(bar->maximum()) + 1)));
            log("scroll bar of the " + name);
            break;
        }
        case 3:
            form->setWindowState(chance(0.5) ? Qt::WindowMaximized : Qt::WindowNoState);
            log("maximise or restore the " + name);
            break;
        default:
            form->activateWindow();
            log("activate the " + name);
            break;
        }
    }

    void help_window() {
        if (chance(0.5)) {
            button(Form1->Button3, false);
        } else {
            log("close the help window");
            Form2->close();
        }
    }

    // Linux's Qt reads the system locale once, so a change is played as the platform
    // plays it: the process-wide separator is set, or the desktop's announcement is sent
    // and the separator read again.
    void locale_change() {
        if (chance(0.5)) {
            FormatSettings.DecimalSeparator = chance(0.5) ? "," : ".";
            log("locale separator '" + FormatSettings.DecimalSeparator + "'");
        } else {
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(qApp, &change);
            log("locale change announced, separator '" + FormatSettings.DecimalSeparator + "'");
        }
    }

    // For this event the real message box and error display: each box that opens is read
    // into the same lists as the recorders fill, then closed with its button.
    void real_boxes(bool on) {
        if (on) {
            set_message_presenter(previous_message_);
            set_error_presenter(previous_error_);
            closer_.start(5);
        } else {
            closer_.stop();
            set_message_presenter([this](std::string_view text) { messages_.emplace_back(text); });
            set_error_presenter([this](const QString& text) { errors_ << text; });
        }
    }

    void close_box() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (box->windowTitle() != QStringLiteral("quorvatex")) fail("a box captioned '" + box->windowTitle().toStdString() + "'");
        if (box->icon() == QMessageBox::Critical) errors_ << box->text();
        else messages_.push_back(box->text().toStdString());
        ++tally_["real boxes closed"];
        box->buttons().front()->click();
    }

    void one_event() {
        expect_clipboard_.reset();
        edited_ = false;
        const bool real = chance(0.02);
        if (real) real_boxes(true);
        one_event_of_any_kind();
        if (real) real_boxes(false);
    }

    void one_event_of_any_kind() {
        erase_cursor_ = -2;
        const std::uint64_t roll = below(1000);
        if (roll < 230) type_text();
        else if (roll < 330) key(chance(0.3) ? Qt::Key_Backtab : Qt::Key_Tab, Qt::NoModifier, "Tab/Shift+Tab");
        else if (roll < 450) clipboard_key();
        else if (roll < 465) window_key();
        else if (roll < 475) drop();
        else if (roll < 480) context_menu();
        else if (roll < 560) erase();
        else if (roll < 620) move_cursor();
        else if (roll < 750) click_field();
        else if (roll < 830) button(Form1->Button1, chance(0.2));
        else if (roll < 840) button(Form1->Button2, chance(0.2));
        else if (roll < 870) help_window();
        else if (roll < 950) resize_or_scroll();
        else if (roll < 965) locale_change();
        else if (auto* b = qobject_cast<TButton*>(focus())) button(b, true);
        else key(Qt::Key_Return, Qt::NoModifier, "Enter");
    }

    // ---- the checks
    [[noreturn]] void fail(const std::string& what) {
        std::fprintf(stderr, "monkey: FAILED at seed %llu, event %ld: %s\n", static_cast<unsigned long long>(options_.seed),
                     event_, what.c_str());
        std::fprintf(stderr, "replay: monkey --seed=%llu --events=%ld\nlast events:\n",
                     static_cast<unsigned long long>(options_.seed), event_);
        for (const std::string& line : recent_) std::fprintf(stderr, "  %s\n", line.c_str());
        std::exit(1);
    }

    void check_erase(int i) {
        if (erase_cursor_ == -2 || erase_cursor_ == -1) return;
        // Without a selection, one run of characters next to the cursor goes, or nothing.
        const QString& now = fields_[i]->text();
        const QString& was = erase_from_;
        const qsizetype gone = was.size() - now.size();
        if (gone < 0 || gone > 8) fail(fields_[i]->objectName().toStdString() + ": erasing changed the length by " + std::to_string(-gone));
        const qsizetype at = fields_[i]->cursorPosition();
        if (now.left(at) != was.left(at) || now.mid(at) != was.mid(at + gone))
            fail(fields_[i]->objectName().toStdString() + ": erasing left '" + utf8(now) + "' from '" + utf8(was) + "'");
    }

    void check() {
        const expectation& x = expect_;
        // The solve's own outcome first.
        if (x.solve) {
            ++solves_;
            if (x.results) ++solved_;
            else if (!x.errors.isEmpty()) ++failed_;
            else ++no_solution_;
        }
        if (messages_ != x.messages)
            fail("message box showed " + std::to_string(messages_.size()) + " texts" +
                 (messages_.empty() ? "" : " ('" + messages_.front() + "')") + ", expected " + std::to_string(x.messages.size()));
        if (errors_ != x.errors)
            fail("error display showed '" + errors_.join(u'|').toStdString() + "', expected '" + x.errors.join(u'|').toStdString() + "'");
        if (x.opens_site != !opened_.empty() || (!opened_.empty() && (opened_.size() != 1 || opened_[0] != maker_web_address)))
            fail("the web-site opener was called " + std::to_string(opened_.size()) + " times");
        messages_.clear();
        errors_.clear();
        opened_.clear();

        if (edited_) grid_steps_.clear();
        if (x.results)
            for (int r = 0; r < 16; ++r) model_[first_x + r] = decoded((*x.results)[static_cast<std::size_t>(r)]);
        for (int i = 0; i < field_total; ++i) {
            const QString now = fields_[i]->text();
            if (i == x.own_field) {
                if (x.own_text && now != *x.own_text)
                    fail(fields_[i]->objectName().toStdString() + " holds '" + utf8(now) + "', the edit should give '" +
                         utf8(*x.own_text) + "'");
                check_erase(i);
                model_[i] = now;
                continue;
            }
            if (now != model_[i])
                fail(fields_[i]->objectName().toStdString() + " changed from '" + utf8(model_[i]) + "' to '" + utf8(now) +
                     "' by nothing of the monkey's own" + (x.solve ? " (a solve)" : ""));
        }
        if (expect_clipboard_ && QApplication::clipboard()->text() != *expect_clipboard_)
            fail("the clipboard holds '" + utf8(QApplication::clipboard()->text()) + "', expected '" + utf8(*expect_clipboard_) + "'");

        int help_windows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TForm2*>(w)) ++help_windows;
        if (help_windows != 1) fail(std::to_string(help_windows) + " help windows");
    }

    options options_;
    std::mt19937_64 random_;
    QTemporaryDir folder_;
    // The grid's undo as the model sees it: per step, each field it changed and its text before.
    std::vector<std::vector<std::pair<int, QString>>> grid_steps_;
    bool edited_ = false;
    std::vector<TEdit*> fields_;
    std::vector<QString> model_;
    expectation expect_;
    std::optional<QString> expect_clipboard_;
    QString erase_from_;
    qsizetype erase_cursor_ = -2;

    QTimer closer_;
    std::vector<std::string> messages_, opened_;
    QStringList errors_;
    message_presenter previous_message_;
    error_presenter previous_error_;
    shell_opener previous_opener_;
    file_name_asker previous_asker_;
    QString dialog_answer_;
    std::optional<std::vector<QString>> saved_;  // A and Y as the run's one file holds them

    long event_ = 0;
    long solves_ = 0, solved_ = 0, no_solution_ = 0, failed_ = 0;
    std::deque<std::string> recent_;
    std::map<std::string, long> tally_;
};

}  // namespace

int main(int argc, char** argv) {
    const options o = parse(argc, argv);
    // Qt's own notes (the offscreen platform cannot raise a window; a font lacks a script
    // the monkey typed) would drown the report.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type < QtCriticalMsg && (text.contains(QStringLiteral("does not support")) ||
                                     text.contains(QStringLiteral("OpenType support missing")) ||
                                     (context.category && std::string_view(context.category).starts_with("qt."))))
            return;
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        if (type == QtFatalMsg) std::abort();
    });
    // A comma locale, as the fields' first texts assume, whatever the caller's: a replay
    // must meet the same separator on every announced locale change.
    qunsetenv("LC_ALL");
    qputenv("LC_NUMERIC", "ru_RU.UTF-8");
    TApplication application(argv[0]);
    Application->Initialize();
    Application->Title = QStringLiteral("quorvatex");
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    if (FormatSettings.DecimalSeparator != ",") {
        std::fprintf(stderr, "monkey: the locale's separator is '%s', not ','\n", FormatSettings.DecimalSeparator.c_str());
        return 1;
    }
    Form1->show();
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1)) {
        std::fprintf(stderr, "monkey: the main window never became active\n");
        return 1;
    }
    return monkey(o).run();
}
