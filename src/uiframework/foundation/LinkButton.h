#pragma once
// A framework button that opens a web address: drawn as underlined link text
// in the desktop's link colour without a border, with the pointing-hand
// cursor. A click opens the prefix followed by the address (the caption when
// no address is set) with the desktop; with parentHandlesClick the click only
// reaches the owner (clicked()).

#include "uiframework/foundation/Button.h"

class CUIFURLLinkButton : public CUIFButton {
    Q_OBJECT
public:
    explicit CUIFURLLinkButton(QWidget* parent = nullptr);

    void SetURL(const QString& url) { m_url = url; }
    void SetURLPrefix(const QString& prefix) { m_prefix = prefix; }
    QString GetURL() const { return m_url; }
    // What a click opens: the prefix followed by the address or the caption.
    QString Target() const;

    BOOL parentHandlesClick = FALSE;

protected:
    QFont SelectFont() const override;
    void OnDraw(QPainter* dc, const QRect& rect, UINT itemState) override;

private:
    void OnClicked();

    QString m_url;
    QString m_prefix;
};
