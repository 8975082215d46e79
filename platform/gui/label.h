#pragma once

#include <QLabel>

// Static text, as wide as its caption in its font; the text starts at the top left
// corner. A label names the field it is the buddy of, for screen readers as for the eye.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent);

    void SetCaption(const QString& caption);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fit_width();
};
