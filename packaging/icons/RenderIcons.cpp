// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tevrani-render-icons: renders the program's SVG icon as PNG files of the given sizes, laid out
// as an icon theme's folders, for installing into the hicolor theme.
//
//   tevrani-render-icons SVG OUTDIR NAME SIZE...
//
// writes OUTDIR/SIZExSIZE/apps/NAME.png for each SIZE (a square image with a transparent
// background). Exit codes: 0 all written; 1 the SVG could not be read or a PNG not written;
// 2 wrong arguments.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <iostream>

int main(int argc, char* argv[])
{
    if (argc < 5) {
        std::cerr << "usage: tevrani-render-icons SVG OUTDIR NAME SIZE...\n";
        return 2;
    }
    const QString svgPath = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);

    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        std::cerr << "tevrani-render-icons: " << argv[1] << ": not a readable SVG file\n";
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::cerr << "tevrani-render-icons: " << argv[i] << ": not a size in pixels\n";
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !image.save(path, "PNG")) {
            std::cerr << "tevrani-render-icons: " << path.toLocal8Bit().constData()
                      << ": cannot write the file\n";
            return 1;
        }
    }
    return 0;
}
