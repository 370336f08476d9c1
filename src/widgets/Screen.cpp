/*
 * Keeps one owned instance of each working screen in a registry kept in start-up order, and gives
 * every screen its background, centred panel and show and close paths. showScreen first asks
 * rightsHold. When the session no longer holds, the operator is logged out at once, and
 * backToLogin runs later from the event loop: it rejects visible dialogs, hides every screen but
 * the login and shows the reason there. destroyAll pops from the back, so screens go in the
 * reverse of adoption.
 */
#include "widgets/Screen.h"

#include "base/Session.h"
#include "base/TextFunctions.h"
#include "storage/SessionCheck.h"
#include "widgets/Messages.h"
#include "widgets/Palette.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>

#include <utility>
#include <vector>

namespace {
// In the order start-up made them.
std::vector<std::pair<ScreenId, std::unique_ptr<Screen>>> &screens()
{
    // A function-local static is built on first use, so adopt and of work whatever the order of
    // static initialisation.
    static std::vector<std::pair<ScreenId, std::unique_ptr<Screen>>> owned;
    return owned;
}

void backToLogin(const QString &reason)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
            dialog->reject();
    }
    // Looked up before hiding, so the login is the one screen left up; with no login screen made,
    // every screen hides and nothing shows.
    Screen *login = Screen::of(ScreenId::Password);
    for (const auto &[role, screen] : screens()) {
        if (screen.get() != login)
            screen->hide();
    }
    if (!login)
        return;
    login->showScreen();
    Messages::notice(reason, login);
}

} // namespace

bool Screen::rightsHold()
{
    const SessionStanding standing = SessionCheck::lookAgain();
    if (standing == SessionStanding::Holds)
        return true;
    // The logout happens now, so code still running sees no operator. The reason is taken as text
    // now, and the window work is queued, so it runs after the caller's event, and after any open
    // dialog's loop, is done.
    Session::logOut();
    QMetaObject::invokeMethod(
        qApp, [reason = SessionEndText(standing)] { backToLogin(reason); }, Qt::QueuedConnection);
    return false;
}

Screen *Screen::of(ScreenId id)
{
    // Linear search where the first match wins; adopt never checks for duplicates, so a second
    // screen of the same id is never found here.
    for (const auto &[role, screen] : screens()) {
        if (role == id)
            return screen.get();
    }
    return nullptr;
}

void Screen::adopt(ScreenId id, std::unique_ptr<Screen> screen)
{
    screens().emplace_back(id, std::move(screen));
}

void Screen::destroyAll()
{
    // No screen outlives one made before it.
    while (!screens().empty())
        screens().pop_back();
}

Screen::Screen(const QString &className, const QString &caption, Kind kind, const QSize &panelSize, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_panel(new QWidget(this))
    , m_background { Palette::SteelBlue, Qt::white }
{
    setObjectName(className);
    setWindowTitle(caption);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setFixedSize(panelSize);
    if (kind == Kind::Fixed) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setFixedSize(panelSize);
    } else {
        setMinimumSize(panelSize);
        resize(1016, 713);
    }
}

void Screen::setBackground(const QColor &top, const QColor &bottom)
{
    m_background = { top, bottom };
    update();
}

void Screen::setPanelSize(const QSize &size)
{
    m_panel->setFixedSize(size);
    // Only a fixed screen follows its panel. The window keeps its old centre and moves its
    // top-left to fit the new size.
    if (m_kind == Kind::Fixed && this->size() != size) {
        const QPoint centre = geometry().center();
        setFixedSize(size);
        QRect r(QPoint(), size);
        r.moveCenter(centre);
        move(r.topLeft());
    }
}

void Screen::showScreen()
{
    if (!rightsHold())
        return;
    if (m_kind == Kind::Maximized) {
        if (QScreen *s = QApplication::primaryScreen())
            setGeometry(s->availableGeometry());
        showMaximized();
    } else {
        if (QScreen *s = QApplication::primaryScreen()) {
            QRect r(QPoint(), size());
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
        show();
    }
    raise();
    activateWindow();
}

void Screen::switchTo(Screen *next)
{
    // The next screen shows before this one hides, so a window is always up; if the next one is
    // refused, this one still hides and the queued return to the login follows.
    next->showScreen();
    hide();
}

void Screen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintVerticalGradient(painter, rect(), m_background);
}

void Screen::resizeEvent(QResizeEvent *)
{
    // Integer halves. A 1016-wide window with an 800-wide panel puts it at x = 108; a panel wider
    // than the window gets a negative offset and overflows both sides equally.
    m_panel->move((width() - m_panel->width()) / 2, (height() - m_panel->height()) / 2);
}

void Screen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shows that the window system starts, such as a restore, are spontaneous and skip onShow;
    // only shows the program asks for reset the screen.
    if (!event->spontaneous())
        onShow();
}

void Screen::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    onClose();
}

QLabel *MakeHiddenLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

QString TrimmedText(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return TrimText(label->text());
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return TrimText(edit->text());
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
        return TrimText(memo->toPlainText());
    return QString();
}
