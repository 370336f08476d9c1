/*
 * Checks a visit card's texts before a save and turns it into its stored form.
 * CheckVisitCardForSave trims each text, runs twelve checks in a fixed order and returns the first
 * failure, carrying its number, the kind of box, the message and the field to focus. The checks go
 * from entry date and time, through the visitor's names and the exit date and time, to the order
 * of exit and entry and the file's year. ExitPrecedesEntry serves check 11, and the helpers in the
 * unnamed namespace only build messages and failure values.
 */
#include "visits/VisitCardRules.h"

#include "base/TextFunctions.h"

using namespace Qt::StringLiterals;

namespace {

QString wrongDate(const QString &which, const QString &date)
{
    // `which` follows the elided "d'", so callers pass a word with a vowel sound, as "ingresso"
    // and "uscita" are.
    return u"Attenzione: la data d'"_s + which + u" "_s + date + u" non esiste."_s + u"\n\r\n\r"_s
        + u"Per poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/aaaa."_s;
}

QString wrongTime(const QString &which, const QString &time)
{
    return u"Attenzione: l'ora d'"_s + which + u" "_s + time + u" non esiste."_s + u"\n\r\n\r"_s
        + u"Per poter salvare la scheda è necessario indicare un'ora valida nel formato hh:mm."_s;
}

VisitSaveFailure failure(int check, VisitSaveFailure::Box box, const QString &message, VisitField focus)
{
    return VisitSaveFailure { check, box, message, focus };
}

} // namespace

bool ExitPrecedesEntry(const QString &dataEnt, const QString &oraEnt, const QString &dataUsc, const QString &oraUsc)
{
    const std::optional<QDate> entryDay = ParseDate(dataEnt);
    const std::optional<QDate> exitDay = ParseDate(dataUsc);
    // An open visit with an empty exit date reaches here and counts as not preceding. Invalid
    // dates were already refused by checks 2 and 7.
    if (!entryDay || !exitDay)
        return false;
    // Different days decide alone: an entry on 10/03 and an exit on 09/03 is true whatever the
    // times are.
    if (*exitDay != *entryDay)
        return *exitDay < *entryDay;
    // Times count only on the same day, and only when both can be read.
    const std::optional<QTime> entryTime = ParseTime(oraEnt);
    const std::optional<QTime> exitTime = ParseTime(oraUsc);
    // On the same day, an entry at 09:30 and an exit at 09:15 gives true, while equal times give
    // false.
    return entryTime && exitTime && *exitTime < *entryTime;
}

bool EntryAfterToday(const TSchedaVisita &card, const QDate &today)
{
    // An entry date that cannot be read never counts as after today.
    const std::optional<QDate> entryDay = ParseDate(TrimText(card.DataEnt));
    return entryDay && *entryDay > today;
}

std::optional<VisitSaveFailure> CheckVisitCardForSave(const TSchedaVisita &card, const QString &fileYear)
{
    using Box = VisitSaveFailure::Box;
    const QString dataEnt = TrimText(card.DataEnt);
    const QString dataUsc = TrimText(card.DataUsc);
    const QString oraEnt = TrimText(card.OraEnt);
    const QString oraUsc = TrimText(card.OraUsc);

    if (dataEnt.isEmpty())
        return failure(1, Box::Warning,
            u"Attenzione: per salvare la scheda è necessario indicare la data d'ingresso."_s, VisitField::DataEnt);
    if (!IsValidDate(dataEnt))
        return failure(2, Box::Notice, wrongDate(u"ingresso"_s, dataEnt), VisitField::DataEnt);
    if (oraEnt.isEmpty())
        return failure(3, Box::Warning, u"Attenzione: per salvare la scheda è necessario indicare l'ora d'ingresso."_s,
            VisitField::OraEnt);
    if (!IsValidTime(oraEnt))
        return failure(4, Box::Notice, wrongTime(u"ingresso"_s, oraEnt), VisitField::OraEnt);
    if (TrimText(card.Cognome).isEmpty())
        return failure(5, Box::Warning,
            u"Attenzione: per salvare la scheda è necessario indicare il cognome del Visitatore."_s,
            VisitField::Cognome);
    if (TrimText(card.Nome).isEmpty())
        return failure(6, Box::Warning,
            u"Attenzione: per salvare la scheda è necessario indicare il nome del Visitatore."_s, VisitField::Nome);
    // The exit date's validity is checked before the date and time pair, so a bad exit date is
    // reported even when its time is missing.
    if (!dataUsc.isEmpty() && !IsValidDate(dataUsc))
        return failure(7, Box::Notice, wrongDate(u"uscita"_s, dataUsc), VisitField::DataUsc);
    // Both exit texts empty means the visit is still open, and it passes checks 8 to 11.
    if (dataUsc.isEmpty() && !oraUsc.isEmpty())
        return failure(8, Box::Notice,
            u"Attenzione: è stata indicata l'ora d'uscita ma non la data.\n\r\n\r"
            u"Per poter salvare la scheda è necessario o compilare o lasciare in bianco entrambi i campi "
            u"di testo."_s,
            VisitField::DataUsc);
    if (!dataUsc.isEmpty() && oraUsc.isEmpty())
        return failure(9, Box::Notice,
            u"Attenzione: è stata indicata la data d'uscita ma non l'ora.\n\r\n\r"
            u"Per poter salvare la scheda è necessario o compilare o lasciare in bianco entrambi i campi "
            u"di testo."_s,
            VisitField::DataUsc);
    if (!oraUsc.isEmpty() && !IsValidTime(oraUsc))
        return failure(10, Box::Notice, wrongTime(u"uscita"_s, oraUsc), VisitField::OraUsc);
    if (ExitPrecedesEntry(dataEnt, oraEnt, dataUsc, oraUsc))
        return failure(11, Box::Notice, u"Attenzione: l'uscita non può precedere l'ingresso."_s, VisitField::DataUsc);
    // Lists, searches and counts read one year's file: a card in another year's file is never found
    // where its date says.
    const int entryYear = ParseDate(dataEnt)->year();
    // The entry date was already proved valid by check 2. For example, fileYear "2026" with entry
    // 15/01/2025 fails check 12 and names archive 2025. A fileYear that is not a number reads as
    // 0, so every entry date fails.
    if (!fileYear.isEmpty() && entryYear != fileYear.toInt())
        return failure(12, Box::Notice,
            u"Attenzione: la data d'ingresso %1 appartiene all'archivio %2.\n\r\n\r"
            u"Per poter salvare la scheda è necessario aprire l'archivio %2 oppure correggere la data."_s.arg(
                dataEnt, QString::number(entryYear)),
            VisitField::DataEnt);
    return std::nullopt;
}

TSchedaVisita VisitCardFromTexts(const QStringList &texts)
{
    TSchedaVisita card;
    // Texts past the field count are ignored, and fields without a text keep the card's default.
    const int n = int(qMin<qsizetype>(texts.size(), TSchedaVisita::FieldCount));
    for (int i = 0; i < n; ++i)
        card.field(i) = TrimText(texts.at(i));
    return card;
}

QString VisitBoxName(VisitField field)
{
    return u"txt"_s + TSchedaVisita::layout().name(int(field));
}

TSchedaVisita VisitCardAsStored(const TSchedaVisita &card)
{
    TSchedaVisita stored = card;
    // A text that does not parse is left as typed, so a later save check still sees and reports
    // it.
    for (QString *date : { &stored.DataEnt, &stored.DataUsc }) {
        if (const std::optional<QDate> parsed = ParseDate(*date))
            *date = DateText(*parsed);
    }
    for (QString *time : { &stored.OraEnt, &stored.OraUsc }) {
        if (const std::optional<QTime> parsed = ParseTime(*time))
            *time = TimeText(*parsed);
    }
    return stored;
}
