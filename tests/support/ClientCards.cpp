/*
 * Test helpers for client cards: they build a card from chosen fields, type a card into the
 * editor's widgets found by box name, append cards to the registry file and describe how a
 * handed-over card differs from the one expected.
 */
#include "ClientCards.h"

#include "clients/ClientCardRules.h"
#include "storage/ClientFile.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

TSchedaAnagrafica ClientRecord(std::initializer_list<std::pair<ClientField, QString>> fields)
{
    TSchedaAnagrafica card;
    // Fields are assigned in list order, so a field named twice keeps its last value.
    for (const auto &[field, value] : fields)
        card.field(field) = value;
    return card;
}

void TypeClientCard(QWidget *editor, const TSchedaAnagrafica &card)
{
    for (int i = 0; i < TSchedaAnagrafica::FieldCount; ++i) {
        // Each field index from 0 to FieldCount - 1 is looked up by its box name; a missing box
        // fails the test through QVERIFY2, which also returns from this function, and the message
        // names that box.
        auto *control = editor->findChild<QWidget *>(ClientBoxName(ClientField(i)));
        QVERIFY2(control, qPrintable(ClientBoxName(ClientField(i))));
        // A combo box gets edit text rather than a chosen item, so a value missing from its list
        // is still typed in.
        if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->setEditText(card.field(i));
        else if (auto *line = qobject_cast<QLineEdit *>(control))
            line->setText(card.field(i));
        else if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(card.field(i));
        else
            QFAIL(qPrintable(ClientBoxName(ClientField(i))));
    }
}

void AppendClients(const QList<TSchedaAnagrafica> &cards)
{
    ClientFile file;
    file.open(ClientFilePath());
    for (const TSchedaAnagrafica &card : cards)
        file.append(card);
    file.close();
}

QString HandedOverMismatch(const std::optional<ClientCard> &chosen, int position, const QString &email)
{
    // With nothing chosen, the result is empty only when position 0 was expected.
    if (!chosen)
        return position == 0 ? QString() : u"nothing handed over"_s;
    // Both the position and the e-mail must match; for example, card 3 handed over when 2 was
    // expected gives "card 3 (its e-mail) handed over".
    if (chosen->position != position || chosen->card.Email != email)
        return u"card %1 (%2) handed over"_s.arg(chosen->position).arg(chosen->card.Email);
    return QString();
}
