#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <map>
#include <memory>
#include <string>

#include "edit.h"
#include "number_text.h"
#include "unit1.h"

#include <QAction>
#include <QMenu>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// A field's standard menu item by Qt's own text for it ("&Paste", "&Undo"), in the
// language Qt speaks.
inline QAction* standard_item(const QMenu& menu, const char* text) {
    for (QAction* action : menu.actions())
        if (action->text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", text)) return action;
    return nullptr;
}

// Field name -> text.
using field_map = std::map<std::string, std::string>;

// The field at row r, column c of [A | Y], counted from 0.
inline std::string grid_name(int r, int c) {
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return c < 16 ? "a" + two(r + 1) + two(c + 1) : "y" + two(r + 1);
}

// The real main window, shown and active, its 288 fields each holding its own name so
// that a text landing in the wrong field shows.
class grid_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FormatSettings;
        FormatSettings.DecimalSeparator = ",";
        for (auto* field : form->Content()->findChildren<TEdit*>()) field->setText(field->objectName());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override { FormatSettings = saved_; }

    TEdit* field(const std::string& name) const {
        auto* found = form->Content()->findChild<TEdit*>(QString::fromStdString(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Every field's text by its name.
    field_map all_texts() const {
        field_map all;
        for (auto* field : form->Content()->findChildren<TEdit*>())
            all[field->objectName().toStdString()] = field->text().toStdString();
        return all;
    }

    static field_map with(field_map all, const field_map& changed) {
        for (const auto& [name, text] : changed) all[name] = text;
        return all;
    }

    void key(const std::string& name, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        TEdit* target = field(name);
        target->setFocus();
        QTest::keyClick(target, k, modifiers);
    }

    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();

private:
    TFormatSettings saved_;
};
