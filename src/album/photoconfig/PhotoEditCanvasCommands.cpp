// The canvas's text editing in place, its object commands, its context menu
// and the two project display settings offered there.
#include "album/photoconfig/InplaceEdit.h"
#include "album/photoconfig/PhotoEditCanvas.h"

#include "app/core/Globals.h"
#include "app/core/ViewSite.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDImageSprite.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

namespace {

constexpr UINT IDS_DEFAULT_TEXT = 157; // "Double-click to edit text"

QAction* addCommand(QMenu* menu, UINT id, const char* text)
{
    QAction* a = menu->addAction(QString::fromUtf8(text));
    qfu::setCommandId(a, id);
    a->setData(uint(id));
    return a;
}

} // namespace

bool CPhotoEditCanvas::IsEditing() const
{
    return m_edit && m_edit->isVisible();
}

BOOL CPhotoEditCanvas::IsTextSelected() const
{
    return dynamic_cast<CDVDImageText*>(m_selected) ? TRUE : FALSE;
}

void CPhotoEditCanvas::forget(CDVDImageSprite* sprite)
{
    if (m_copied == sprite)
        m_copied = nullptr;
    if (m_selected == sprite)
        m_selected = nullptr;
}

// --- the in-place edit ------------------------------------------------------------

void CPhotoEditCanvas::rebuildFont()
{
    _DVDImageTextFont record;
    if (m_textFont)
        record = *m_textFont;
    else
        CDVDImageText::SetDefaultTextFontData(record);
    CDVDImageText::FillLogFont(record, m_font, m_factor > 0 ? m_factor : 1.0f);
    const _TextBrushStyle& brush = record.effect.brush;
    const COLORREF colour = brush.nType == 0 ? brush.clrSolid : brush.nType == 1 ? brush.clrGradient1 : record.clrText;
    if (m_edit) {
        m_edit->SetTextColor(colour);
        m_edit->SetEditFont(m_font);
    }
}

void CPhotoEditCanvas::openEdit(const QRect& textRect, const QString& text)
{
    destroyEdit();
    m_edit = new CInplaceEdit(m_font, this);
    qfu::setControlId(m_edit, kEditId);
    m_edit->onEscape = [this] {
        // Escape leaves an existing text as it was and drops a new one.
        if (!m_edit)
            return;
        if (dynamic_cast<CDVDImageText*>(m_selected)) {
            m_edit->setPlainText(m_editOriginal);
            if (m_editOriginal.isEmpty())
                m_edit->setPlainText(QString());
        } else {
            m_edit->setPlainText(QString());
        }
        CommitInplaceEdit();
        setFocus();
    };
    m_edit->onEnter = [this] {
        CommitInplaceEdit();
        setFocus();
    };
    m_edit->setGeometry(QRect(QPoint(textRect.left() - 4, textRect.top()),
                              QPoint(textRect.left() + 1020, textRect.bottom())));
    m_edit->setPlainText(text);
    m_edit->moveCursor(QTextCursor::End);
    m_edit->SetFrameRect(textRect.adjusted(-2, -2, 2, 2));
    m_edit->show();
    m_edit->setFocus();
    rebuildFont();
}

void CPhotoEditCanvas::destroyEdit()
{
    if (!m_edit)
        return;
    CInplaceEdit* edit = m_edit;
    m_edit = nullptr;
    edit->hide();
    edit->deleteLater();
    update();
}

void CPhotoEditCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    setFocus();
    const QPoint point = event->position().toPoint();
    const QFontMetrics fm(m_font);
    const QSize a(fm.horizontalAdvance(QStringLiteral("A")), fm.lineSpacing());
    if (!m_photo || !m_album)
        return;
    CommitInplaceEdit();
    m_selected = nullptr;
    CDVDImageSprite* hit = hitObject(point, nullptr, true);
    if (auto* text = dynamic_cast<CDVDImageText*>(hit)) {
        m_selected = text;
        QString content = text->Get_strText();
        m_editOriginal = content;
        if (m_textFont)
            *m_textFont = text->GetDVDImageTextFont();
        QSize size;
        if (content == LoadLangString(IDS_DEFAULT_TEXT)) {
            content.clear();
            size = a;
        } else {
            rebuildFont();
            const QFontMetrics tm(m_font);
            const QStringList lines = content.split(QLatin1Char('\n'));
            int w = 0;
            for (const QString& l : lines)
                w = std::max(w, tm.horizontalAdvance(l));
            size = QSize(w, tm.lineSpacing() * int(lines.size()));
        }
        openEdit(QRect(text->Get_ptPosition() + m_origin, size), content);
        announceFont(text);
    } else {
        m_selected = nullptr;
        m_editOriginal.clear();
        openEdit(QRect(point, a), QString());
    }
    m_releaseOpensEdit = IsEditing();
    update();
}

BOOL CPhotoEditCanvas::CommitInplaceEdit()
{
    if (!IsEditing())
        return TRUE;
    const QString text = m_edit->toPlainText();
    const QRect rect = m_edit->FrameRect().adjusted(2, 2, -2, -2);
    destroyEdit();
    if (!m_photo || !m_album)
        return TRUE;
    if (auto* selected = dynamic_cast<CDVDImageText*>(m_selected)) {
        if (!text.isEmpty()) {
            if (m_textFont)
                selected->SetDVDImageTextFont(*m_textFont);
            selected->Set_fFactor(m_factor);
            selected->Set_ptPosition(ToReference(rect.topLeft() - m_origin));
            selected->Set_strText(text);
            expandMacros(selected);
            selected->SetTextSize();
        } else {
            // A text committed empty goes.
            CDVDImageSprite* gone = selected;
            forget(gone);
            if (!m_photo->RemoveImageSprite(gone, TRUE))
                m_album->RemoveImageSprite(gone, TRUE);
        }
    } else if (!m_selected && !text.isEmpty()) {
        CDVDImageText* created = newText(text, ToReference(rect.topLeft() - m_origin));
        m_selected = created;
        QMetaObject::invokeMethod(this, [this] { emit objectSelected(); }, Qt::QueuedConnection);
    }
    emit itemsChanged();
    update();
    return TRUE;
}

void CPhotoEditCanvas::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        if (!IsEditing())
            deleteSelected();
        break;
    case Qt::Key_Escape:
        if (IsEditing() && m_edit->onEscape)
            m_edit->onEscape();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CommitInplaceEdit();
        break;
    default:
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
}

// --- new objects ----------------------------------------------------------------

QPoint CPhotoEditCanvas::takeNextTextPosition()
{
    const QPoint p = m_nextText;
    m_nextText += QPoint(20, 20);
    if (p.x() + 70 > 767)
        m_nextText.setX(50);
    if (p.y() + 70 > 575)
        m_nextText.setY(50);
    return p;
}

CDVDImageText* CPhotoEditCanvas::newText(const QString& text, const QPoint& refPos)
{
    auto* t = new CDVDImageText(m_photo);
    if (m_textFont)
        t->SetDVDImageTextFont(*m_textFont);
    t->Set_ptPosition(refPos);
    t->Set_fFactor(m_factor);
    t->Set_strText(text);
    expandMacros(t);
    t->SetTextSize();
    m_photo->AddImageSprite(t, 0);
    return t;
}

void CPhotoEditCanvas::AddDefaultText()
{
    CommitInplaceEdit();
    if (!m_photo)
        return;
    m_selected = newText(LoadLangString(IDS_DEFAULT_TEXT), takeNextTextPosition());
    emit itemsChanged();
    update();
}

void CPhotoEditCanvas::InsertMacro(int index)
{
    const QString macro = CTextMacro::GetMacroString(index);
    if (macro.isEmpty())
        return;
    if (IsEditing()) {
        m_edit->moveCursor(QTextCursor::End);
        m_edit->insertPlainText(macro);
        m_edit->FitToText();
        return;
    }
    if (!m_photo)
        return;
    m_selected = newText(macro, takeNextTextPosition());
    emit itemsChanged();
    update();
}

BOOL CPhotoEditCanvas::AddPicture(const QString& path, int x, int y, int cx, int cy)
{
    if (!m_photo || !QFileInfo(path).isFile())
        return FALSE;
    updateGeometryFactor();
    auto* p = new CDVDImageProps(m_photo);
    p->Set_strPathName(path);
    p->Set_ptPosition(ToReference(QPoint(x, y) - m_origin));
    p->Set_szSize(ToReference(QSize(cx, cy)));
    p->Set_fFactor(m_factor);
    m_photo->AddImageSprite(p, 0);
    m_selected = p;
    emit itemsChanged();
    update();
    return TRUE;
}

void CPhotoEditCanvas::TextFontChanged()
{
    rebuildFont();
    if (auto* text = dynamic_cast<CDVDImageText*>(m_selected); text && m_textFont) {
        text->SetDVDImageTextFont(*m_textFont);
        text->SetTextSize();
    }
    update();
}

// --- commands ---------------------------------------------------------------------

void CPhotoEditCanvas::deleteSelected()
{
    if (!m_selected || !m_photo)
        return;
    CDVDImageSprite* gone = m_selected;
    forget(gone);
    if (!m_photo->RemoveImageSprite(gone, TRUE) && m_album)
        m_album->RemoveImageSprite(gone, TRUE);
    emit itemsChanged();
    update();
}

void CPhotoEditCanvas::applyToAll()
{
    if (!m_album || !m_photo)
        return;
    for (int i = 0; i < m_album->GetDVDImageCount(); ++i)
        if (CDVDImage* p = m_album->GetDVDImage(i); p && p->HasPendingChanges())
            p->UpdateCookie();
    CDVDImageSpriteArray& own = m_photo->GetImageSpriteArray();
    CDVDImageSpriteArray& shared = m_album->GetImageSpriteArray();
    if (!m_selected) {
        while (own.GetSize() > 0) {
            CDVDImageSprite* s = own.GetAt(0);
            own.Remove(s, FALSE);
            s->Set_srRange(CDVDImageSprite::RangeAlbum);
            shared.Add(s);
        }
    } else if (shared.IndexOf(m_selected) < 0) {
        // An object is held by one array only: it leaves the photo's first.
        own.Remove(m_selected, FALSE);
        m_selected->Set_srRange(CDVDImageSprite::RangeAlbum);
        shared.Add(m_selected);
    }
    emit itemsChanged();
    update();
}

void CPhotoEditCanvas::setTvAspect(int aspect)
{
    CDVDProject* project = Project();
    if (!project || project->GetOptionsData()->nCorrection == aspect)
        return;
    project->GetOptionsData()->nCorrection = aspect;
    project->SetAllEncodeDirty();
    if (CAppSettings* settings = GetAppSettings()) {
        settings->m_general.m_nCorrection = aspect;
        settings->m_general.SaveCorrection();
    }
    if (m_site)
        m_site->DisplayOptionsChanged(false);
    ReloadImage();
    update();
    if (m_onDisplay)
        m_onDisplay();
}

void CPhotoEditCanvas::setPhotoScale(int mode)
{
    CDVDProject* project = Project();
    if (!project || project->Get_nPhotoScaleMode() == mode)
        return;
    project->Set_nPhotoScaleMode(mode);
    project->SetAllEncodeDirty();
    if (CAppSettings* settings = GetAppSettings()) {
        settings->m_general.m_nPhotoScaleMode = mode;
        settings->m_general.SavePhotoScaleMode();
    }
    if (m_site)
        m_site->DisplayOptionsChanged(true);
    ReloadImage();
    update();
    if (m_onDisplay)
        m_onDisplay();
}

void CPhotoEditCanvas::RunCommand(UINT id)
{
    auto arrayOf = [this](CDVDImageSprite* s) -> CDVDImageSpriteArray* {
        if (!m_photo || !s)
            return nullptr;
        if (m_photo->GetImageSpriteArray().IndexOf(s) >= 0)
            return &m_photo->GetImageSpriteArray();
        if (m_album && m_album->GetImageSpriteArray().IndexOf(s) >= 0)
            return &m_album->GetImageSpriteArray();
        return nullptr;
    };
    switch (id) {
    case ID_SPRITE_COPY:
        if (m_selected)
            m_copied = m_selected;
        break;
    case ID_SPRITE_PASTE: {
        if (!m_copied || !m_photo)
            break;
        CDVDImageSprite* copy = nullptr;
        if (auto* t = dynamic_cast<CDVDImageText*>(m_copied))
            copy = new CDVDImageText(*t, m_photo);
        else if (auto* p = dynamic_cast<CDVDImageProps*>(m_copied))
            copy = new CDVDImageProps(*p, m_photo);
        if (!copy)
            break;
        const QPoint cursor = mapFromGlobal(QCursor::pos());
        copy->Set_ptPosition(ToReference(cursor - m_origin - QPoint(20, 20)));
        copy->Set_srRange(CDVDImageSprite::RangeSlide);
        m_photo->AddImageSprite(copy, 0);
        m_selected = copy;
        emit itemsChanged();
        update();
        break;
    }
    case ID_SPRITE_DELETE: deleteSelected(); break;
    case ID_SPRITE_FORWARD: case ID_SPRITE_BACKWARD: case ID_SPRITE_FRONT: case ID_SPRITE_BACK:
        if (CDVDImageSpriteArray* a = arrayOf(m_selected)) {
            if (id == ID_SPRITE_FORWARD)
                a->Forward(m_selected);
            else if (id == ID_SPRITE_BACKWARD)
                a->Backward(m_selected);
            else if (id == ID_SPRITE_FRONT)
                a->Front(m_selected);
            else
                a->Back(m_selected);
            update();
        }
        break;
    case ID_APPLY_TO_ALL: applyToAll(); break;
    case ID_ASPECT_4_3: setTvAspect(1); break;
    case ID_ASPECT_16_9: setTvAspect(2); break;
    case ID_ASPECT_NONE: setTvAspect(0); break;
    case ID_SCALE_FIT: setPhotoScale(0); break;
    case ID_SCALE_FILL: setPhotoScale(1); break;
    default: break;
    }
}

bool CPhotoEditCanvas::IsCommandEnabled(UINT id) const
{
    if (id == ID_SPRITE_PASTE)
        return m_copied != nullptr;
    const bool display = id == ID_ASPECT_4_3 || id == ID_ASPECT_16_9 || id == ID_ASPECT_NONE || id == ID_SCALE_FIT
                         || id == ID_SCALE_FILL;
    if (!m_selected)
        return display;
    auto front = [&] {
        return (m_photo && m_photo->GetImageSpriteArray().IsFront(m_selected))
               || (m_album && m_album->GetImageSpriteArray().IsFront(m_selected));
    };
    auto back = [&] {
        return (m_photo && m_photo->GetImageSpriteArray().IsBack(m_selected))
               || (m_album && m_album->GetImageSpriteArray().IsBack(m_selected));
    };
    if (id == ID_SPRITE_FORWARD || id == ID_SPRITE_FRONT)
        return !front();
    if (id == ID_SPRITE_BACKWARD || id == ID_SPRITE_BACK)
        return !back();
    return true;
}

bool CPhotoEditCanvas::IsCommandChecked(UINT id) const
{
    const CDVDProject* project = Project();
    if (!project)
        return false;
    const int aspect = project->GetOptionsData()->nCorrection;
    switch (id) {
    case ID_ASPECT_4_3: return aspect == 1;
    case ID_ASPECT_16_9: return aspect == 2;
    case ID_ASPECT_NONE: return aspect == 0;
    case ID_SCALE_FIT: return project->Get_nPhotoScaleMode() == 0;
    case ID_SCALE_FILL: return project->Get_nPhotoScaleMode() == 1;
    default: return false;
    }
}

QMenu* CPhotoEditCanvas::ContextMenu()
{
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(this);
    addCommand(m_menu, ID_SPRITE_COPY, "&Copy");
    addCommand(m_menu, ID_SPRITE_PASTE, "Paste");
    addCommand(m_menu, ID_SPRITE_DELETE, "Delete");
    m_menu->addSeparator();
    addCommand(m_menu, ID_SPRITE_FORWARD, "Bring Forward");
    addCommand(m_menu, ID_SPRITE_BACKWARD, "Send Backward");
    addCommand(m_menu, ID_SPRITE_FRONT, "Bring to Front");
    addCommand(m_menu, ID_SPRITE_BACK, "Send to Back");
    m_menu->addSeparator();
    addCommand(m_menu, ID_APPLY_TO_ALL, "Apply to All Photos");
    m_menu->addSeparator();
    QMenu* aspect = m_menu->addMenu(QStringLiteral("Project TV Aspect Ratio"));
    addCommand(aspect, ID_ASPECT_4_3, "4 x 3");
    addCommand(aspect, ID_ASPECT_16_9, "16 x 9(widescreen)");
    addCommand(aspect, ID_ASPECT_NONE, "None");
    QMenu* scale = m_menu->addMenu(QStringLiteral("Project Photo Scale Option"));
    addCommand(scale, ID_SCALE_FIT, "Scale to Fit");
    addCommand(scale, ID_SCALE_FILL, "Scale to Fill");
    TranslateMenu(m_menu);
    auto refresh = [this](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->menu())
                continue;
            const UINT id = a->data().toUInt();
            a->setEnabled(IsCommandEnabled(id));
            const bool display = id >= ID_ASPECT_4_3 && id <= ID_SCALE_FILL;
            a->setCheckable(display);
            if (display)
                a->setChecked(IsCommandChecked(id));
        }
    };
    connect(m_menu, &QMenu::aboutToShow, this, [this, refresh, aspect, scale] { refresh(m_menu); });
    connect(aspect, &QMenu::aboutToShow, this, [this, refresh, aspect, scale] { refresh(aspect); });
    connect(scale, &QMenu::aboutToShow, this, [this, refresh, aspect, scale] { refresh(scale); });
    connect(m_menu, &QMenu::triggered, this, [this](QAction* a) { RunCommand(a->data().toUInt()); });
    return m_menu;
}

void CPhotoEditCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    if (IsEditing())
        return;
    ContextMenu()->popup(event->globalPos());
}
