#include "storage/OperatorStore.h"

#include "base/DiskSync.h"
#include "base/PasswordError.h"
#include "base/PasswordStore.h"
#include "base/ProgramFolder.h"
#include "storage/FileLock.h"
#include "storage/StorageError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <sodium.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr char FileName[] = "Operatori.ini";
constexpr qsizetype MinPasswordLength = 8;

// The password store's keys about this store.
const QString MarkKey = u"Operatori"_s;
const QString DigestKey = u"ImprontaOperatori"_s;
const QString ComingDigestKey = u"ImprontaOperatoriNuova"_s;

// Checked instead of a missing or inactive operator's hash, so that a refused login takes as long
// whatever the reason and its time tells nobody which names exist. Its password was random and is
// kept nowhere.
constexpr char StandInHash[]
    = "$argon2id$v=19$m=65536,t=2,p=1$i0Fj+WUyv6wcC6NBOW2xqQ$eo1YoEXHVn2HJ4iQIMHVJ+KCZZGCmm/9dRciw6LJscs";

void startSodium()
{
    static const bool started = sodium_init() >= 0;
    if (!started)
        throw StorageError(u"The password library cannot start"_s);
}

// The settings every hash of this program carries: Argon2id, version 19, the interactive limits,
// one lane.
QByteArray ownHashPrefix()
{
    return "$argon2id$v=19$m=" + QByteArray::number(quint64(crypto_pwhash_MEMLIMIT_INTERACTIVE) / 1024)
        + ",t=" + QByteArray::number(quint64(crypto_pwhash_OPSLIMIT_INTERACTIVE)) + ",p=1$";
}

QByteArray hashOf(const QString &password)
{
    startSodium();
    const QByteArray typed = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, typed.constData(), quint64(typed.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw StorageError(u"Not enough memory to hash a password"_s);
    return QByteArray(hash);
}

bool verifies(const QByteArray &hash, const QString &password)
{
    startSodium();
    const QByteArray typed = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), typed.constData(), quint64(typed.size())) == 0;
}

// A hash libsodium can read back in full, made with this program's own settings. Anything else in
// the file (cut, edited, another scheme) could never let its operator in, and other settings would
// make its check cheaper than the stand-in's, so telling that the name exists, or cost gigabytes.
bool isUsableHash(const QByteArray &hash)
{
    return hash.startsWith(ownHashPrefix()) && hash.size() < qsizetype(crypto_pwhash_STRBYTES) && !hash.contains('\0')
        && crypto_pwhash_str_needs_rehash(
               hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        == 0;
}

bool isShortPassword(const QString &password)
{
    return password.trimmed().toUcs4().size() < MinPasswordLength;
}

// Kept as typed but trimmed; a line break would end the key's line in the file.
QString storableName(const QString &typed)
{
    QString name = typed;
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return name.trimmed();
}

bool isActiveAdministrator(const Operator &op)
{
    return op.active && op.role == OperatorRole::Amministratore;
}

bool hasActiveAdministrator(const QList<Operator> &operators)
{
    return std::any_of(operators.cbegin(), operators.cend(), isActiveAdministrator);
}

// One operator from the keys of its section, or nothing when it could never log in.
std::optional<Operator> operatorFrom(const QHash<QByteArray, QByteArray> &keys)
{
    Operator op;
    op.name = storableName(QString::fromUtf8(keys.value("nome")));
    op.hash = keys.value("password");
    if (op.name.isEmpty() || !isUsableHash(op.hash))
        return std::nullopt;
    op.role = keys.value("ruolo").compare("Amministratore", Qt::CaseInsensitive) == 0 ? OperatorRole::Amministratore
                                                                                      : OperatorRole::Operatore;
    // Anything but the "0" this program writes counts as active, a missing key too: a slip in a
    // hand-edited file must not lock an administrator out.
    op.active = keys.value("attivo", "1") != "0";
    return op;
}

const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// A section of the file as it stands: from its "[...]" line to the next one (the lines before the
// first section make one too).
struct Block
{
    QByteArray bytes;
    QByteArray header; // the section's name as written
    qsizetype op = -1; // the operator read from it; -1: the program cannot use it, and keeps it as it is
};

struct StoreFile
{
    bool exists = false;
    QByteArray bytes;
    QList<Operator> operators;
    QList<Block> blocks;
    qint64 lastNumber = 0; // the highest N of the [OperatoreN] sections
};

// "OperatoreN" in any case; `number` gets N when it is a sensible one.
bool isOperatorSection(const QByteArray &name, qint64 &number)
{
    constexpr qsizetype PrefixLength = 9;
    if (name.size() <= PrefixLength || name.left(PrefixLength).compare("Operatore", Qt::CaseInsensitive) != 0)
        return false;
    const QByteArray digits = name.mid(PrefixLength);
    if (!std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    number = ok && n < 1'000'000'000'000 ? n : 0;
    return true;
}

// One pass over the lines, each name looked up once in a set: a store of any size is read in
// time proportional to its length.
StoreFile parse(const QByteArray &data)
{
    StoreFile file;
    file.exists = true;
    file.bytes = data;
    QSet<QString> taken;
    Block block;
    qsizetype blockStart = 0;
    std::optional<QHash<QByteArray, QByteArray>> keys; // the keys of the operator section being read
    const auto endBlock = [&](qsizetype end) {
        block.bytes = data.mid(blockStart, end - blockStart);
        // A second section with a taken name could never be told apart at the login.
        if (keys) {
            if (std::optional<Operator> op = operatorFrom(*keys)) {
                const QString key = OperatorNameKey(op->name);
                if (!taken.contains(key)) {
                    taken.insert(key);
                    block.op = file.operators.size();
                    file.operators.append(*op);
                }
            }
        }
        if (!block.bytes.isEmpty())
            file.blocks.append(block);
        block = Block();
        keys.reset();
        blockStart = end;
    };
    for (qsizetype start = 0; start < data.size();) {
        const qsizetype end = data.indexOf('\n', start);
        const qsizetype next = end < 0 ? data.size() : end + 1;
        QByteArray body = data.mid(start, next - start);
        if (start == 0 && body.startsWith(Bom))
            body.remove(0, Bom.size());
        body = body.trimmed();
        if (body.startsWith('[')) {
            endBlock(start);
            const qsizetype close = body.indexOf(']');
            block.header = body.mid(1, close < 0 ? -1 : close - 1).trimmed();
            qint64 number = 0;
            if (close > 0 && isOperatorSection(block.header, number)) {
                keys.emplace();
                file.lastNumber = std::max(file.lastNumber, number);
            }
        } else if (const qsizetype equals = body.indexOf('='); keys && equals >= 0) {
            const QByteArray key = body.left(equals).trimmed().toLower();
            if (!keys->contains(key))
                keys->insert(key, body.mid(equals + 1).trimmed());
        }
        start = next;
    }
    endBlock(data.size());
    return file;
}

QByteArray sectionText(const QByteArray &header, const Operator &op)
{
    return '[' + header + "]\nNome=" + op.name.toUtf8() + "\nRuolo=" + RoleName(op.role).toUtf8()
        + "\nAttivo=" + (op.active ? '1' : '0') + "\nPassword=" + op.hash + '\n';
}

// The file with `operators` (those read from it, changed, then any new ones): the sections of the
// operators written afresh, a blank line after each, every other section kept byte for byte.
QByteArray rewritten(const StoreFile &file, const QList<Operator> &operators)
{
    QByteArray data;
    bool afterOwn = false;
    const auto put = [&](const QByteArray &piece, bool own) {
        if (afterOwn)
            data += '\n';
        else if (!data.isEmpty() && !data.endsWith('\n'))
            data += '\n';
        data += piece;
        afterOwn = own;
    };
    for (const Block &block : file.blocks) {
        if (block.op < 0)
            put(block.bytes, false);
        else
            put((block.bytes.startsWith(Bom) ? Bom : QByteArray()) + sectionText(block.header, operators.at(block.op)),
                true);
    }
    qint64 number = file.lastNumber;
    for (qsizetype i = file.operators.size(); i < operators.size(); ++i)
        put(sectionText("Operatore" + QByteArray::number(++number), operators.at(i)), true);
    return data;
}

// The store's bytes and what they hold; a missing file is an empty store. Raises when it cannot be read.
StoreFile readStoreFile()
{
    QFile file(OperatorStore::path());
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists())
            return StoreFile();
        throw StorageError(u"Cannot open "_s + file.fileName());
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw StorageError(u"Cannot read "_s + file.fileName());
    return parse(data);
}

void write(const QByteArray &data)
{
    const QString path = OperatorStore::path();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw StorageError(u"Cannot create "_s + path);
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        file.commit();
        throw StorageError(u"Cannot write "_s + path);
    }
    if (!CommitToDisk(file))
        throw StorageError(u"Cannot save "_s + path);
}

QString digestOf(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

struct Mark
{
    bool marked = false;
    QString digest;
    QString comingDigest;

    // Whether these bytes are the store as the program wrote it, or as it was about to.
    bool admits(const QByteArray &data) const
    {
        const QString found = digestOf(data);
        return (!digest.isEmpty() && found.compare(digest, Qt::CaseInsensitive) == 0)
            || (!comingDigest.isEmpty() && found.compare(comingDigest, Qt::CaseInsensitive) == 0);
    }
};

// Raises PasswordError.
Mark readMark()
{
    const QStringList values = PasswordStore::readKeys({ MarkKey, DigestKey, ComingDigestKey });
    return Mark { values.at(0) == u"1"_s, values.at(1), values.at(2) };
}

// The password store's keys in one replacement of it; StorageError when that fails.
void writeMark(const QList<std::pair<QString, QString>> &keys)
{
    try {
        PasswordStore::writeKeys(keys);
    } catch (const PasswordError &) {
        throw StorageError(u"Cannot write "_s + PasswordStore::path());
    }
}

StoreState stateOf(const Mark &mark, const std::optional<StoreFile> &file)
{
    if (!file)
        return StoreState::Missing;
    if (!file->exists)
        return mark.marked ? StoreState::Missing : StoreState::NoOperators;
    if (file->operators.isEmpty())
        return StoreState::Missing;
    if (mark.marked && !mark.admits(file->bytes))
        return StoreState::Altered;
    return StoreState::Usable;
}

// The password store is read first: a desk changing the store writes its coming digest there
// before the store, so what this reads next is admitted unless a whole second change came between.
StoreLook lookOnce()
{
    const Mark mark = readMark();
    std::optional<StoreFile> file;
    try {
        file = readStoreFile();
    } catch (const StorageError &) { }
    StoreLook look { stateOf(mark, file), {} };
    if (look.state == StoreState::Usable)
        look.operators = file->operators;
    return look;
}

// The store as a change finds it, with the refusal of a marked store that is missing or altered.
// Raises StorageError when either file cannot be read.
struct ChangeBase
{
    Mark mark;
    StoreFile file;
    OperatorRefusal refusal = OperatorRefusal::None;
};

ChangeBase readForChange()
{
    ChangeBase base;
    try {
        base.mark = readMark();
    } catch (const PasswordError &) {
        throw StorageError(u"Cannot read "_s + PasswordStore::path());
    }
    base.file = readStoreFile();
    switch (stateOf(base.mark, base.file)) {
    case StoreState::Altered:
        base.refusal = OperatorRefusal::StoreAltered;
        break;
    case StoreState::Missing:
        // Without the mark an empty store is only the start of one.
        if (base.mark.marked)
            base.refusal = OperatorRefusal::StoreMissing;
        break;
    default:
        break;
    }
    return base;
}

// A change's checks on the store as it stands now, before the lock: a change that is refused pays
// for no hash.
template<typename Check> OperatorRefusal checkNow(Check check)
{
    const ChangeBase base = readForChange();
    return base.refusal != OperatorRefusal::None ? base.refusal : check(base.file.operators);
}

// Applies `change` under the store's lock to the operators as they stand now, since another desk
// may have changed them since this one last read, and writes them back unless it refuses. The
// coming digest goes into the password store before the store is written and becomes its digest
// after: a crash in between leaves a store that one of the two admits.
template<typename Change> OperatorRefusal changeUnderLock(Change change)
{
    const FileLock lock(OperatorStore::path());
    const ChangeBase base = readForChange();
    if (base.refusal != OperatorRefusal::None)
        return base.refusal;
    QList<Operator> operators = base.file.operators;
    const OperatorRefusal refusal = change(operators);
    if (refusal != OperatorRefusal::None)
        return refusal;
    const QByteArray data = rewritten(base.file, operators);
    const QString digest = digestOf(data);
    if (base.mark.marked)
        writeMark({ { DigestKey, digestOf(base.file.bytes) }, { ComingDigestKey, digest } });
    write(data);
    try {
        writeMark({ { MarkKey, u"1"_s }, { DigestKey, digest }, { ComingDigestKey, QString() } });
    } catch (const StorageError &) {
        // The store is written and admitted (by its coming digest, or as a store not marked yet,
        // which its next login marks): the change is done, and the next one settles the digest.
    }
    return OperatorRefusal::None;
}

// The refusal when `changed` would take away the last active administrator.
OperatorRefusal keepsAnAdministrator(const QList<Operator> &before, const QList<Operator> &after, qsizetype changed)
{
    return isActiveAdministrator(before.at(changed)) && !hasActiveAdministrator(after)
        ? OperatorRefusal::NoActiveAdministrator
        : OperatorRefusal::None;
}

} // namespace

QString OperatorNameKey(const QString &typedName)
{
    return storableName(typedName).toCaseFolded();
}

bool HasForbiddenNameCharacter(const QString &typedName)
{
    for (qsizetype i = 0; i < typedName.size(); ++i) {
        const QChar c = typedName.at(i);
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < typedName.size() && typedName.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, typedName.at(++i));
        switch (QChar::category(code)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            break;
        }
    }
    return false;
}

QString OperatorStore::path()
{
    return ProgramFolder() + QLatin1StringView(FileName);
}

bool OperatorStore::configured()
{
    if (QFileInfo::exists(path()))
        return true;
    try {
        return readMark().marked;
    } catch (const PasswordError &) {
        // The shared password's own login names a store it cannot read.
        return false;
    }
}

QList<Operator> OperatorStore::read()
{
    return readStoreFile().operators;
}

StoreLook OperatorStore::look()
{
    StoreLook found = lookOnce();
    if (found.state == StoreState::Missing || found.state == StoreState::Altered) {
        // Perhaps a desk is between the store and its digest: once its change is done, look again.
        try {
            const FileLock lock(path());
            found = lookOnce();
        } catch (const StorageError &) { }
    }
    return found;
}

void OperatorStore::markAfterLogin()
{
    try {
        if (readMark().marked)
            return;
        const FileLock lock(path());
        if (readMark().marked)
            return;
        const StoreFile file = readStoreFile();
        if (file.operators.isEmpty())
            return;
        PasswordStore::writeKeys(
            { { MarkKey, u"1"_s }, { DigestKey, digestOf(file.bytes) }, { ComingDigestKey, QString() } });
    } catch (const StorageError &) {
    } catch (const PasswordError &) {
        // Tried again at the next login.
    }
}

OperatorRefusal OperatorStore::add(
    const QString &name, const QString &password, const QString &confirmation, OperatorRole role)
{
    const QString storedName = storableName(name);
    const auto check = [&](const QList<Operator> &operators) {
        if (storedName.isEmpty())
            return OperatorRefusal::BlankName;
        if (HasForbiddenNameCharacter(name))
            return OperatorRefusal::ForbiddenName;
        if (find(operators, storedName) >= 0)
            return OperatorRefusal::NameTaken;
        if (isShortPassword(password))
            return OperatorRefusal::ShortPassword;
        if (password != confirmation)
            return OperatorRefusal::ConfirmationDiffers;
        if (operators.isEmpty() && role == OperatorRole::Operatore)
            return OperatorRefusal::FirstNotAdministrator;
        return OperatorRefusal::None;
    };
    // Hashing takes a good part of a second: only a change that passes pays for it, and outside
    // the lock the other desks wait for.
    if (const OperatorRefusal refusal = checkNow(check); refusal != OperatorRefusal::None)
        return refusal;
    const QByteArray hash = hashOf(password);
    return changeUnderLock([&](QList<Operator> &operators) {
        const OperatorRefusal refusal = check(operators);
        if (refusal == OperatorRefusal::None)
            operators.append(Operator { storedName, role, true, hash });
        return refusal;
    });
}

OperatorRefusal OperatorStore::changeRole(const QString &name)
{
    return changeUnderLock([&](QList<Operator> &operators) {
        const qsizetype index = find(operators, name);
        if (index < 0)
            return OperatorRefusal::UnknownOperator;
        const QList<Operator> before = operators;
        OperatorRole &role = operators[index].role;
        role = role == OperatorRole::Amministratore ? OperatorRole::Operatore : OperatorRole::Amministratore;
        return keepsAnAdministrator(before, operators, index);
    });
}

OperatorRefusal OperatorStore::toggleActive(const QString &name, bool *nowActive)
{
    return changeUnderLock([&](QList<Operator> &operators) {
        const qsizetype index = find(operators, name);
        if (index < 0)
            return OperatorRefusal::UnknownOperator;
        const QList<Operator> before = operators;
        bool &active = operators[index].active;
        active = !active;
        const OperatorRefusal refusal = keepsAnAdministrator(before, operators, index);
        if (refusal == OperatorRefusal::None && nowActive)
            *nowActive = active;
        return refusal;
    });
}

OperatorRefusal OperatorStore::setPassword(const QString &name, const QString &password, const QString &confirmation)
{
    const auto check = [&](const QList<Operator> &operators) {
        if (find(operators, name) < 0)
            return OperatorRefusal::UnknownOperator;
        if (isShortPassword(password))
            return OperatorRefusal::ShortPassword;
        if (password != confirmation)
            return OperatorRefusal::ConfirmationDiffers;
        return OperatorRefusal::None;
    };
    if (const OperatorRefusal refusal = checkNow(check); refusal != OperatorRefusal::None)
        return refusal;
    const QByteArray hash = hashOf(password);
    return changeUnderLock([&](QList<Operator> &operators) {
        const OperatorRefusal refusal = check(operators);
        if (refusal == OperatorRefusal::None)
            operators[find(operators, name)].hash = hash;
        return refusal;
    });
}

std::optional<Operator> OperatorStore::verify(const QString &typedName, const QString &password)
{
    return verify(read(), typedName, password);
}

std::optional<Operator> OperatorStore::verify(
    const QList<Operator> &operators, const QString &typedName, const QString &password)
{
    const qsizetype index = find(operators, typedName);
    const bool known = index >= 0 && operators.at(index).active;
    const bool matches = verifies(known ? operators.at(index).hash : QByteArray(StandInHash), password);
    if (known && matches)
        return operators.at(index);
    return std::nullopt;
}

qsizetype OperatorStore::find(const QList<Operator> &operators, const QString &typedName)
{
    const QString key = OperatorNameKey(typedName);
    const auto found = std::find_if(
        operators.cbegin(), operators.cend(), [&](const Operator &op) { return OperatorNameKey(op.name) == key; });
    return found == operators.cend() ? -1 : found - operators.cbegin();
}
