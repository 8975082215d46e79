#include "deferred_icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

// The base style's icon, asked for the first time the icon is drawn or measured.
class deferred_icon_engine final : public QIconEngine {
public:
    deferred_icon_engine(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(style), widget_(const_cast<QWidget*>(widget)), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("deferred_style_icon"); }
    QIconEngine* clone() const override { return new deferred_icon_engine(*this); }

private:
    const QIcon& icon() {
        if (!made_) {
            if (style_) made_icon_ = style_->standardIcon(which_, nullptr, widget_.data());
            made_ = true;
        }
        return made_icon_;
    }

    QPointer<QStyle> style_;
    // Handed back as the const pointer it came as; QPointer takes no pointer to const.
    QPointer<QWidget> widget_;
    QStyle::StandardPixmap which_;
    bool made_ = false;
    QIcon made_icon_;
};

class deferred_icon_style final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        const bool overflow = which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton;
        if (!overflow || option) return QProxyStyle::standardIcon(which, option, widget);
        return QIcon(new deferred_icon_engine(baseStyle(), which, widget));
    }
};

}  // namespace

void defer_overflow_icons() {
    // The style Qt chose (the desktop's, or the one asked for with -style or
    // QT_STYLE_OVERRIDE), made anew for the proxy to own.
    QStyle* chosen = QApplication::style();
    if (!chosen || dynamic_cast<deferred_icon_style*>(chosen)) return;
    if (QStyle* base = QStyleFactory::create(chosen->name())) QApplication::setStyle(new deferred_icon_style(base));
}
