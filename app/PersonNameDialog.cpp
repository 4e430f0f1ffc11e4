// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PersonNameDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tevrani {

std::optional<QString> AskPersonName(QWidget* parent, const QString& offered)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PersoanaDialog1"));
    dialog.setWindowTitle(QStringLiteral("Salveaza PDF"));

    auto* label = new QLabel(QStringLiteral("&Numele sau codul persoanei (optional):"));
    auto* name = new QLineEdit(offered);
    name->setObjectName(QStringLiteral("PersoanaEdit1"));
    // What a screen reader says of the field: the label without its mnemonic and its note.
    name->setAccessibleName(QStringLiteral("Numele sau codul persoanei"));
    name->setAccessibleDescription(QStringLiteral("op\u021Bional"));
    name->setMinimumWidth(name->fontMetrics().averageCharWidth() * 40);
    name->selectAll();
    label->setBuddy(name);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuleaza"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(name);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return name->text();
}

} // namespace tevrani
