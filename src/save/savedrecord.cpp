#include "save/savedrecord.h"

#include "save/store.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace savedrecord {
namespace {

QString key(const char *name)
{
    return QStringLiteral("game/") + QLatin1String(name);
}

} // namespace

QString asText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1Char(','));
    case QMetaType::QVariantList: {
        // The store gives a list back in this form when an item looks like a typed value ("@...").
        QStringList items;
        for (const QVariant &item : value.toList())
            items.append(asText(item));
        return items.join(QLatin1Char(','));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.canConvert<QString>() ? value.toString() : QString();
    }
}

QString read(const char *name)
{
    return asText(store::read(key(name)));
}

bool write(const char *name, const QString &value)
{
    return store::write(key(name), value);
}

QString location()
{
    return store::location();
}

std::optional<double> storyNumber(const QString &text)
{
    // The classic conversion also reads hexadecimal after "&H", octal after "&O", and D for the exponent.
    static const QRegularExpression radix(QStringLiteral(R"(^\s*&(?:[hH]([0-9a-fA-F]+)|[oO]([0-7]+))\s*$)"));
    if (const QRegularExpressionMatch digits = radix.match(text); digits.hasMatch()) {
        bool ok = false;
        const qulonglong value
            = digits.hasCaptured(1) ? digits.captured(1).toULongLong(&ok, 16) : digits.captured(2).toULongLong(&ok, 8);
        // Beyond 32 bits it overflows.
        return ok && value <= 0xFFFFFFFFu ? std::optional(double(value)) : std::nullopt;
    }
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?\s*$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    // The only letter left is the exponent's.
    QString decimal = text.trimmed();
    decimal.replace(QLatin1Char('d'), QLatin1Char('e'), Qt::CaseInsensitive);
    bool ok = false;
    const double value = QLocale::c().toDouble(decimal, &ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

} // namespace savedrecord
