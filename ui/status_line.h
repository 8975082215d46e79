#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The line below the grid that says, after each solve, what kind of answer X is (or which
// field failed), and once a field changes, that X belongs to the system as it was. A screen
// reader finds it as a status bar named by its sentence, and hears each new sentence. A
// sentence longer than the line (an error quotes the field's whole text) is cut with "…"
// on screen; its name and its tool tip keep it whole. Drawn and measured as the style's
// status bar with one item; its one label needs none of that bar's layouts and messages.
class status_line : public QWidget {
    Q_OBJECT

public:
    explicit status_line(QWidget* parent);

    void show_text(const QString& text);
    QString text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit_text();

    QLabel* label_;
    QString text_;
};
