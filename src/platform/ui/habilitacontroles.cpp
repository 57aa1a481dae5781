#include "platform/ui/habilitacontroles.h"

#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/grid.h"
#include "platform/ui/numedit.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

namespace platform::ui {

namespace {

enum class Effect { ReadOnly, Enabled, Unchanged };

bool isPlainEdit(const QWidget* w)
{
    // Numeric and masked edits are "other" edit boxes: they are disabled.
    const auto* edit = qobject_cast<const QLineEdit*>(w);
    return edit && !qobject_cast<const TNumEdit*>(w) && edit->inputMask().isEmpty();
}

// The rules in the order they are tested; the first that matches applies.
struct Rule {
    bool (*matches)(const QWidget*);
    Effect effect;
};

const Rule rules[] = {
    {[](const QWidget* w) { return isPlainEdit(w) && !qobject_cast<const TDBEdit*>(w); }, Effect::ReadOnly},
    {[](const QWidget* w) { return qobject_cast<const TDBEdit*>(w) != nullptr; }, Effect::ReadOnly},
    {[](const QWidget* w) {
         return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
                qobject_cast<const QTextEdit*>(w);
     },
     Effect::Enabled},
    {[](const QWidget* w) { return qobject_cast<const QPushButton*>(w) != nullptr; }, Effect::Enabled},
    {[](const QWidget* w) { return qobject_cast<const QToolButton*>(w) != nullptr; }, Effect::Enabled},
    {[](const QWidget* w) { return qobject_cast<const RadioGroup*>(w) != nullptr; }, Effect::Enabled},
    {[](const QWidget* w) { return qobject_cast<const QCheckBox*>(w) != nullptr; }, Effect::Enabled},
    {[](const QWidget* w) { return qobject_cast<const QDateEdit*>(w) != nullptr; }, Effect::Enabled},
    {[](const QWidget* w) { return qobject_cast<const TDBLookupComboBox*>(w) != nullptr; }, Effect::Enabled},
    {[](const QWidget* w) { return qobject_cast<const Grid*>(w) != nullptr; }, Effect::Enabled},
};

Effect effectOf(const QWidget* w)
{
    for (const Rule& rule : rules)
        if (rule.matches(w))
            return rule.effect;
    return Effect::Unchanged;
}

// Controls made of inner widgets (a spin box's edit, a grid's viewport) are
// one control: the rules apply to them as a whole. A scroll area is a
// container like a panel: its controls sit inside its viewport.
bool isCompound(const QWidget* w)
{
    const bool scrollingControl = qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w);
    return scrollingControl || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const RadioGroup*>(w) || qobject_cast<const QTabBar*>(w) || qobject_cast<const Grid*>(w);
}

} // namespace

void HabilitaControles(QWidget* container, bool enable)
{
    const QList<QWidget*> children = container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow())
            continue;
        if (!isCompound(child) && !child->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(child, enable);
        switch (effectOf(child)) {
        case Effect::ReadOnly:
            static_cast<QLineEdit*>(child)->setReadOnly(!enable);
            break;
        case Effect::Enabled:
            child->setEnabled(enable);
            break;
        case Effect::Unchanged:
            break;
        }
    }
}

} // namespace platform::ui
