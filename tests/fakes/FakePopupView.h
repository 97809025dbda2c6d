// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "popup/PopupTypes.h"
#include "popup/PopupView.h"

#include <QList>
#include <QObject>
#include <functional>

// A popup window that only records what it was told: its bounds after each
// change, whether it is shown, and the fonts the text was laid out in.
class FakePopupView : public QObject, public PopupView {
public:
    QObject* senderObject() override { return this; }
    QRect bounds() const override { return m_bounds; }
    void setBounds(const QRect& outer) override {
        m_bounds = outer;
        history << outer;
    }
    void build() override { ++builds; }
    void showWithoutActivating() override { visible = true; }
    void hideWindow() override { visible = false; }
    void setTextFont(const PopupFont& font) override { textFonts << font; }

    QList<QRect> history;
    int builds = 0;
    bool visible = false;
    QList<PopupFont> textFonts;

private:
    // Where a window system would put a new window.
    QRect m_bounds{100, 100, 10, 10};
};

// Makes FakePopupViews and keeps a list of those still alive.
class FakePopupViews : public PopupViewFactory {
public:
    std::unique_ptr<PopupView> create(SlidingPopup&) override {
        if (onCreate)
            onCreate();
        auto view = std::make_unique<FakePopupView>();
        made << view.get();
        QObject::connect(view.get(), &QObject::destroyed, [this, v = view.get()] {
            made.removeOne(v);
            ++freed;
        });
        return view;
    }
    QList<FakePopupView*> made;
    int freed = 0;
    std::function<void()> onCreate;
};
