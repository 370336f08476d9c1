#include "privacy/PersonData.h"

#include "base/ProgramFolder.h"
#include "base/TextFunctions.h"
#include "base/WorkProgress.h"
#include "clients/ClientCardLabels.h"
#include "clients/ClientFolders.h"
#include "output/SpreadsheetExport.h"
#include "privacy/CardRewrite.h"
#include "storage/ClientFile.h"
#include "storage/NoLinks.h"
#include "storage/StorageError.h"
#include "storage/VisitFile.h"
#include "visits/VisitCardLabels.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <utility>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString RegistryName = u"Visitatori.pro"_s;

// Only names this program gives its archives reach the disk, so a card handed in can never lead
// to another file.
QString ArchivePath(const FoundCard &card, bool visit)
{
    if (visit ? !IsYearFileName(card.file) : card.file != RegistryName)
        throw StorageError(u"Not an archive of %1: %2"_s.arg(visit ? u"visits"_s : u"clients"_s, card.file));
    return ProgramFolder() + card.file;
}

bool IsPresent(const QString &path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

// Where each kind of card keeps the person's names and code.
template<typename Record> struct PersonFields;
template<> struct PersonFields<TSchedaVisita>
{
    static constexpr VisitField surname = VisitField::Cognome, firstName = VisitField::Nome,
                                fiscalCode = VisitField::CodFisc;
};
template<> struct PersonFields<TSchedaAnagrafica>
{
    static constexpr ClientField surname = ClientField::Cognome, firstName = ClientField::Nome,
                                 fiscalCode = ClientField::CodFisc;
};

// Every stored byte decodes to one character and folding keeps lengths, so a length that differs
// rules a card out without decoding it: most cards of a big year never are. `typed` is trimmed.
template<typename Record>
bool SameText(const RecordView<Record> &view, typename Record::Field field, const QString &typed)
{
    return view.bytes(field).size() == typed.size()
        && QString::compare(view.field(field), typed, Qt::CaseInsensitive) == 0;
}

class Matcher
{
public:
    explicit Matcher(const PersonQuery &query)
        : m_surname(TrimText(query.surname))
        , m_firstName(TrimText(query.firstName))
        , m_fiscalCode(TrimText(query.fiscalCode))
        , m_byName(!m_surname.isEmpty() && !m_firstName.isEmpty())
    { }

    template<typename Record> bool matches(const RecordView<Record> &view) const
    {
        using P = PersonFields<Record>;
        return byCode(view)
            || (m_byName && SameText(view, P::surname, m_surname) && SameText(view, P::firstName, m_firstName));
    }

    template<typename Record> bool byCode(const RecordView<Record> &view) const
    {
        return !m_fiscalCode.isEmpty() && SameText(view, PersonFields<Record>::fiscalCode, m_fiscalCode);
    }

private:
    QString m_surname, m_firstName, m_fiscalCode;
    bool m_byName;
};

// The surnames and first names of the cards found by their code.
class NamesOfCode
{
public:
    template<typename Record> void add(const RecordView<Record> &view)
    {
        using P = PersonFields<Record>;
        const QString surname = view.field(P::surname);
        const QString firstName = view.field(P::firstName);
        if (!surname.isEmpty() && !firstName.isEmpty() && !has(view))
            m_names.append({ surname, firstName });
    }

    // A card under one of them.
    template<typename Record> bool has(const RecordView<Record> &view) const
    {
        using P = PersonFields<Record>;
        return std::any_of(m_names.cbegin(), m_names.cend(), [&view](const auto &name) {
            return SameText(view, P::surname, name.first) && SameText(view, P::firstName, name.second);
        });
    }

    // A card with no fiscal code under one of them.
    template<typename Record> bool hasWithoutCode(const RecordView<Record> &view) const
    {
        return view.isEmpty(PersonFields<Record>::fiscalCode) && has(view);
    }

    bool isEmpty() const { return m_names.isEmpty(); }

private:
    QList<std::pair<QString, QString>> m_names;
};

// Runs the work on one of many files: its failure names that file, for the operator's message.
template<typename Work> auto InFile(const QString &path, Work work)
{
    try {
        return work();
    } catch (const StorageError &error) {
        throw error.inFile(path);
    }
}

// Every card of the archives: each year file, oldest first, then the registry when there is one
// (a missing registry holds nobody, and a search must not leave one behind).
void ScanArchives(const std::function<void(const QString &year, const VisitRecordView &view, int position)> &visit,
    const std::function<void(const ClientRecordView &view, int position)> &client)
{
    for (const QString &path : YearFiles(ProgramFolder(), YearEntries::All)) {
        const QString year = QFileInfo(path).fileName();
        InFile(path, [&] {
            VisitFile::scan(path, [&](const VisitRecordView &view, int position) {
                visit(year, view, position);
                return true;
            });
        });
    }
    if (IsPresent(ClientFilePath())) {
        InFile(ClientFilePath(), [&] {
            ClientFile::scan(ClientFilePath(), [&](const ClientRecordView &view, int position) {
                client(view, position);
                return true;
            });
        });
    }
}

QString Position(const FoundCard &card)
{
    return u"%1 n. %2"_s.arg(card.file).arg(card.position);
}

template<typename Record> Record ReadCard(const QString &path, int position)
{
    RecordFile<Record> file;
    file.open(path, RecordFile<Record>::Access::Read);
    const Record card = file.readAt(position);
    file.close();
    return card;
}

// "Etichetta: valore", under the label as the screen shows it ("Cognome:", "Prov.", "Importo rata: €").
QString LabelledValue(const QString &label, const QString &value)
{
    return u"    "_s + label + (label.contains(u':') ? u" "_s : u": "_s) + value;
}

// The documents kept in a registry card's own folder, by their names inside it, sorted. A link in
// the folder's place leads to nobody's card folder, so it holds nothing of the person.
QStringList FolderDocuments(int position)
{
    const std::optional<QString> folder = ClientFolderPath(QString::number(position));
    if (!folder || QFileInfo(*folder).isSymLink() || !QFileInfo(*folder).isDir())
        return {};
    const QDir root(*folder);
    QStringList names;
    QDirIterator it(*folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(root.relativeFilePath(it.next()));
    names.sort();
    return names;
}

// The cards of each file, files in the order first met, so each file is opened once.
QList<std::pair<QString, QList<int>>> ByFile(const QList<FoundCard> &cards, bool visit)
{
    QList<std::pair<QString, QList<int>>> files;
    for (const FoundCard &card : cards) {
        const QString path = ArchivePath(card, visit);
        auto it = std::find_if(files.begin(), files.end(), [&path](const auto &file) { return file.first == path; });
        if (it == files.end())
            files.append({ path, { card.position } });
        else
            it->second.append(card.position);
    }
    return files;
}

enum class Removal { Absent, Removed, Failed };

// The entry itself, never what a link leads to; a folder in its place is no file and stays.
Removal RemoveFile(const QString &path)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return Removal::Removed;
    return errno == ENOENT ? Removal::Absent : Removal::Failed;
}

// The card's folder goes with all it holds; a link in its place is removed itself, for what it
// leads to is nobody's card folder. A file in its place is no card folder and stays.
void RemoveClientFolder(int position, ErasureOutcome &outcome)
{
    const std::optional<QString> folder = ClientFolderPath(QString::number(position));
    if (!folder)
        return;
    const QFileInfo entry(*folder);
    if ((entry.isSymLink() || entry.isDir()) && !RemoveEntryItself(*folder))
        outcome.notRemoved.append(entry.fileName());
}

constexpr std::array AttachmentFields { ClientField::File01, ClientField::File02, ClientField::File03 };

// The documents a registry card names, as the program opens them: by the plain name inside the
// attachments folder, whatever path the slot holds.
QStringList CardDocuments(const ClientRecordView &card)
{
    QStringList names;
    for (const ClientField field : AttachmentFields) {
        const QString name = AttachmentName(card.field(field));
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// Deletes the documents of the erased cards that no card left in the registry names (ignoring case,
// as a shared folder may). The registry is read whole even after Annulla: nothing names those
// documents any more, so a later erasure would never find them.
void RemoveDocuments(QStringList names, ErasureOutcome &outcome)
{
    names.removeDuplicates();
    // Only what stands there needs the registry read.
    names.removeIf([](const QString &name) { return !IsPresent(AttachmentsFolder() + name); });
    if (names.isEmpty())
        return;
    const QString folderName = QFileInfo(AttachmentsFolder().chopped(1)).fileName();
    const auto notRemoved = [&](const QString &name) { outcome.notRemoved.append(folderName + u'/' + name); };
    // A link in the folder's place leads out of the program's folders.
    if (IsLink(AttachmentsFolder().chopped(1))) {
        std::for_each(names.cbegin(), names.cend(), notRemoved);
        return;
    }
    WorkProgress uncancelled;
    const WorkProgress::Scope scope(uncancelled);
    try {
        if (IsPresent(ClientFilePath())) {
            ClientFile::scan(ClientFilePath(), [&](const ClientRecordView &card, int) {
                for (const QString &named : CardDocuments(card))
                    names.removeIf(
                        [&named](const QString &name) { return name.compare(named, Qt::CaseInsensitive) == 0; });
                return !names.isEmpty();
            });
        }
    } catch (const StorageError &) {
        // Which are still named cannot be told: none is deleted.
        std::for_each(names.cbegin(), names.cend(), notRemoved);
        return;
    }
    for (const QString &name : std::as_const(names)) {
        switch (RemoveFile(AttachmentsFolder() + name)) {
        case Removal::Removed:
            ++outcome.removedFiles;
            break;
        case Removal::Failed:
            notRemoved(name);
            break;
        case Removal::Absent:
            break;
        }
    }
}

const std::array ExportFiles { VisitExport.fileName, ClientExport.fileName };

void RemoveExports(ErasureOutcome &outcome)
{
    for (const QStringView name : ExportFiles) {
        switch (RemoveFile(ProgramFolder() + name.toString())) {
        case Removal::Removed:
            ++outcome.removedFiles;
            break;
        case Removal::Failed:
            outcome.notRemoved.append(name.toString());
            break;
        case Removal::Absent:
            break;
        }
    }
}

TSchedaAnagrafica AnonymisedClient()
{
    TSchedaAnagrafica card;
    card.Cognome = u"Anonimo"_s;
    return card;
}

// The query's cards of one file of a day copy made anonymous, the visits left open in the
// archives excepted: a copy shares its positions with the archive it was taken from.
void EraseInCopy(const QString &path, const Matcher &matcher, const QList<FoundCard> &leftOpen)
{
    const QString name = QFileInfo(path).fileName();
    QList<int> positions;
    if (name == RegistryName) {
        ClientFile::scan(path, [&](const ClientRecordView &card, int position) {
            if (matcher.matches(card))
                positions.append(position);
            return true;
        });
        RewriteCards(
            path, TSchedaAnagrafica::RecordSize, positions, CardLock::None,
            [&](int, const QByteArray &stored) -> std::optional<QByteArray> {
                if (!matcher.matches(ClientRecordView(stored.constData())))
                    return std::nullopt;
                return AnonymisedClient().toBytes();
            },
            [](int, const QByteArray &) {});
        return;
    }
    const auto kept = [&](const VisitRecordView &card, int position) {
        return !matcher.matches(card) || leftOpen.contains(FoundCard { name, position });
    };
    VisitFile::scan(path, [&](const VisitRecordView &card, int position) {
        if (!kept(card, position))
            positions.append(position);
        return true;
    });
    RewriteCards(
        path, TSchedaVisita::RecordSize, positions, CardLock::None,
        [&](int position, const QByteArray &stored) -> std::optional<QByteArray> {
            if (kept(VisitRecordView(stored.constData()), position))
                return std::nullopt;
            return AnonymisedVisit(TSchedaVisita::fromBytes(stored)).toBytes();
        },
        [](int, const QByteArray &) {});
}

} // namespace

bool IsCompletePersonQuery(const PersonQuery &query)
{
    return !TrimText(query.fiscalCode).isEmpty()
        || (!TrimText(query.surname).isEmpty() && !TrimText(query.firstName).isEmpty());
}

PersonCards FindPersonCards(const PersonQuery &query)
{
    PersonCards found;
    if (!IsCompletePersonQuery(query))
        return found;
    const Matcher matcher(query);
    NamesOfCode codeNames;
    ScanArchives(
        [&](const QString &year, const VisitRecordView &view, int position) {
            if (!matcher.matches(view))
                return;
            const FoundCard card { year, position };
            found.visits.append(card);
            found.lines.append(u"%1  %2 %3  %4 %5  %6"_s.arg(Position(card), view.field(VisitField::DataEnt),
                view.field(VisitField::OraEnt), view.field(VisitField::Cognome), view.field(VisitField::Nome),
                view.field(VisitField::Motivo)));
            if (view.isEmpty(VisitField::DataUsc))
                ++found.openVisits;
            if (matcher.byCode(view))
                codeNames.add(view);
        },
        [&](const ClientRecordView &view, int position) {
            if (!matcher.matches(view))
                return;
            const FoundCard card { RegistryName, position };
            found.clients.append(card);
            found.lines.append(u"%1  %2 %3  %4"_s.arg(Position(card), view.field(ClientField::Cognome),
                view.field(ClientField::Nome), view.field(ClientField::CodFisc)));
            if (matcher.byCode(view))
                codeNames.add(view);
        });

    // Those names are known only once every file was read: the cards under them need a second reading.
    if (!codeNames.isEmpty()) {
        const auto sameName = [&](const auto &view) {
            if (codeNames.hasWithoutCode(view) && !matcher.matches(view))
                ++found.sameNameWithoutCode;
        };
        ScanArchives([&](const QString &, const VisitRecordView &view, int) { sameName(view); },
            [&](const ClientRecordView &view, int) { sameName(view); });
    }
    return found;
}

QStringList ExportFilesPresent()
{
    QStringList present;
    for (const QStringView name : ExportFiles) {
        if (IsPresent(ProgramFolder() + name.toString()))
            present.append(name.toString());
    }
    return present;
}

ErasureOutcome ErasePersonCards(const PersonQuery &query, const PersonCards &cards)
{
    ErasureOutcome outcome;
    const Matcher matcher(query);
    QList<FoundCard> leftOpen;
    QStringList documents;
    try {
        // Named references, not structured bindings: older clang cannot capture bindings in a lambda.
        for (const auto &entry : ByFile(cards.visits, true)) {
            const QString &path = entry.first;
            const QString year = QFileInfo(path).fileName();
            InFile(path, [&] {
                RewriteCards(
                    path, TSchedaVisita::RecordSize, entry.second, CardLock::Taken,
                    [&](int position, const QByteArray &stored) -> std::optional<QByteArray> {
                        const VisitRecordView card(stored.constData());
                        // Changed at another desk since it was found: no longer this person's.
                        if (!matcher.matches(card))
                            return std::nullopt;
                        // The person is inside: the roll-call must still name them.
                        if (card.isEmpty(VisitField::DataUsc)) {
                            leftOpen.append({ year, position });
                            ++outcome.openVisits;
                            return std::nullopt;
                        }
                        return AnonymisedVisit(TSchedaVisita::fromBytes(stored)).toBytes();
                    },
                    [&](int, const QByteArray &) { ++outcome.visits; });
            });
        }
        for (const auto &entry : ByFile(cards.clients, false)) {
            const QString &path = entry.first;
            InFile(path, [&] {
                RewriteCards(
                    path, TSchedaAnagrafica::RecordSize, entry.second, CardLock::Taken,
                    [&](int, const QByteArray &stored) -> std::optional<QByteArray> {
                        if (!matcher.matches(ClientRecordView(stored.constData())))
                            return std::nullopt;
                        return AnonymisedClient().toBytes();
                    },
                    [&](int position, const QByteArray &before) {
                        ++outcome.clients;
                        documents += CardDocuments(ClientRecordView(before.constData()));
                        RemoveClientFolder(position, outcome);
                    });
            });
        }
    } catch (const StorageError &error) {
        outcome.end = RunEnd::Failed;
        outcome.failedFile = error.file();
    } catch (const WorkCancelled &) {
        outcome.end = RunEnd::Cancelled;
    }
    RemoveDocuments(documents, outcome);
    RemoveExports(outcome);
    if (outcome.end != RunEnd::Done)
        return outcome;
    try {
        ForEachDayCopyFile(
            true, [&](const QString &path) { EraseInCopy(path, matcher, leftOpen); }, outcome.copies);
    } catch (const WorkCancelled &) {
        outcome.end = RunEnd::Cancelled;
    }
    return outcome;
}

QString ErasureRegisterDetails(const ErasureOutcome &erased)
{
    return u"%1 %2 file %3 copie %4"_s.arg(erased.visits)
               .arg(erased.clients)
               .arg(erased.removedFiles)
               .arg(erased.copies.treated)
        + RunEndDetails(erased.end);
}

QStringList PersonReportLines(const PersonQuery &query, const PersonCards &cards, const QDate &printed)
{
    QStringList lines;
    const std::pair<const char16_t *, QString> typed[]
        = { { u"Cognome indicato: ", TrimText(query.surname) }, { u"Nome indicato: ", TrimText(query.firstName) },
              { u"Codice fiscale indicato: ", TrimText(query.fiscalCode) } };
    for (const auto &entry : typed) {
        if (!entry.second.isEmpty())
            lines.append(QString::fromUtf16(entry.first) + entry.second);
    }
    lines.append(u"Data della stampa: "_s + DateText(printed));
    lines.append(
        u"Schede trovate: %1 visite, %2 schede anagrafiche."_s.arg(cards.visits.size()).arg(cards.clients.size()));

    for (const FoundCard &found : cards.visits) {
        const QString path = ArchivePath(found, true);
        const auto card = InFile(path, [&] { return ReadCard<TSchedaVisita>(path, found.position); });
        lines << QString() << Position(found);
        QString section;
        for (int i = 0; i < TSchedaVisita::FieldCount; ++i) {
            const QString value = TrimText(card.field(i));
            if (value.isEmpty() || VisitField(i) == VisitField::OperatoreEnt
                || VisitField(i) == VisitField::OperatoreUsc)
                continue;
            // The card's parts as on its screen: "Data:" is the entry's or the exit's by its heading.
            if (VisitFieldSection(VisitField(i)) != section) {
                section = VisitFieldSection(VisitField(i));
                lines.append(u"  "_s + section);
            }
            lines.append(LabelledValue(VisitFieldLabel(VisitField(i)), value));
        }
    }
    for (const FoundCard &found : cards.clients) {
        const QString path = ArchivePath(found, false);
        const auto card = InFile(path, [&] { return ReadCard<TSchedaAnagrafica>(path, found.position); });
        lines << QString() << Position(found);
        for (int i = 0; i < TSchedaAnagrafica::FieldCount; ++i) {
            const QString value = TrimText(card.field(i));
            if (!value.isEmpty())
                lines.append(LabelledValue(ClientFieldLabel(ClientField(i)), value));
        }
        const QStringList documents = FolderDocuments(found.position);
        if (!documents.isEmpty()) {
            lines.append(u"  DOCUMENTI NELLA CARTELLA DELLA SCHEDA"_s);
            for (const QString &name : documents)
                lines.append(u"    "_s + name);
        }
    }
    return lines;
}
