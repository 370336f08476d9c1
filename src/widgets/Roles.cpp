#include "widgets/Roles.h"

#include "base/Session.h"
#include "widgets/HintLine.h"
#include "widgets/Screen.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// A control shown open may have been closed since at another desk: when it is pressed, the rights
// are looked at again, and a press they no longer allow does nothing, its release neither.
class RoleGuard : public QObject
{
public:
    RoleGuard(QWidget *control, HintLine *line)
        : QObject(control)
        , m_control(control)
        , m_line(line)
    { }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_swallowing = !allowed();
            return m_swallowing;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return m_swallowing;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !allowed();
        }
        default:
            return false;
        }
    }

private:
    bool allowed()
    {
        if (!Screen::rightsHold())
            return false;
        ApplyRole(m_control, m_line.data());
        return m_control->isEnabled();
    }

    QWidget *m_control;
    QPointer<HintLine> m_line;
    bool m_swallowing = false;
};

} // namespace

void ApplyRole(QWidget *control, HintLine *line)
{
    // The control's own hint, kept the first time: later the shown one may be the refusal.
    constexpr const char *OpenHint = "openHint";
    if (!control->property(OpenHint).isValid()) {
        control->setProperty(OpenHint, line ? line->hint(control) : control->toolTip());
        control->installEventFilter(new RoleGuard(control, line));
    }
    const bool open = !Session::isRestricted();
    const QString hint = open ? control->property(OpenHint).toString() : u"Funzione riservata agli amministratori."_s;
    control->setEnabled(open);
    if (line)
        line->addHint(control, hint);
    else
        control->setToolTip(hint);
}
