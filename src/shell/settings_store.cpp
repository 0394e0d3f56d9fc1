#include "settings_store.h"

#include <limits>

#include <QSettings>
#include <QStandardPaths>

#include "common/app_error.h"

namespace tarvonel::shell {

std::unique_ptr<SettingsStore> SettingsStore::OpenForUser() {
#ifdef Q_OS_WIN
    auto settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Korvessa"),
                                                QSettings::NativeFormat);
#else
    // Named by path rather than by organisation, so no system-wide fallback file
    // is ever read and XDG_CONFIG_HOME is looked up afresh at every start.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    auto settings = std::make_unique<QSettings>(folder + QStringLiteral("/Korvessa.ini"), QSettings::IniFormat);
#endif
    settings->setFallbacksEnabled(false);
    return std::make_unique<SettingsStore>(std::move(settings));
}

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings) : settings_(std::move(settings)) {}

SettingsStore::~SettingsStore() = default;

std::optional<QString> SettingsStore::StoredText(const char* name) const {
    const QString key = QString::fromLatin1(name);
    if (!settings_->contains(key)) return std::nullopt;
    const QVariant value = settings_->value(key);
    // A number in the registry, or a list in the INI file, is not a text.
    if (value.typeId() != QMetaType::QString) throw AppError("Invalid data type for '" + std::string(name) + "'");
    const QString text = value.toString();
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString SettingsStore::ReadString(const char* name, const QString& fallback) const {
    return StoredText(name).value_or(fallback);
}

int SettingsStore::ReadInteger(const char* name, int fallback) const {
    const std::optional<QString> text = StoredText(name);
    if (!text) return fallback;
    return ParseInteger(*text).value_or(fallback);
}

void SettingsStore::WriteString(const char* name, const QString& value) {
    settings_->setValue(QString::fromLatin1(name), value);
    // Written through at once, so a failure names the value that did not land and
    // the values before it stay stored.
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        throw AppError("Failed to set data for '" + std::string(name) + "'");
    }
}

void SettingsStore::WriteInteger(const char* name, int value) { WriteString(name, QString::number(value)); }

QString SettingsStore::Location() const { return settings_->fileName(); }

std::optional<int> ParseInteger(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace tarvonel::shell
