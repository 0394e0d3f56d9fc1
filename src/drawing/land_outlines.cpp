/*
 * Parses land outlines from text resources, one ring per line, into lists kept until the program
 * ends, so callers may hold the returned references.
 */
#include "land_outlines.h"

#include <QFile>

#include "common/app_error.h"

// The resources live in a static library: they must be named to be linked in.
static void InitMapResources() { Q_INIT_RESOURCE(map_data); }

namespace tarvonel {

namespace {

std::vector<Ring> Load(const QString& resource) {
    InitMapResources();
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) throw AppError("The map data " + resource.toStdString() + " is missing");
    std::vector<Ring> rings;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QList<QByteArray> numbers = line.split(' ');
        Ring ring;
        ring.reserve(static_cast<std::size_t>(numbers.size() / 2));
        // Longitude stands first in the text, latitude first in the ring: "-70.5 43.1" becomes
        // {43.1, -70.5}. An odd last number is dropped.
        for (qsizetype i = 0; i + 1 < numbers.size(); i += 2) ring.push_back({numbers[i + 1].toDouble(), numbers[i].toDouble()});
        rings.push_back(std::move(ring));
    }
    return rings;
}

}  // namespace

const std::vector<Ring>& LandOutlines(bool detailed) {
    static const std::vector<Ring> coarse = Load(QStringLiteral(":/map/land-110m.txt"));
    if (!detailed) return coarse;
    // Loaded at the first detailed call only; if Load throws, the next call tries again.
    static const std::vector<Ring> fine = Load(QStringLiteral(":/map/land-50m.txt"));
    return fine;
}

}  // namespace tarvonel
