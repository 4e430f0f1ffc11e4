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

namespace {

// An optional line with its label: the label names it with a mnemonic, a screen reader says the
// label without it and "optional".
QLineEdit* AddOptionalField(QVBoxLayout* layout, const QString& label, const QString& accessibleName,
                            const QString& objectName, const QString& text)
{
    auto* caption = new QLabel(label);
    auto* field = new QLineEdit(text);
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    field->setAccessibleDescription(QStringLiteral("op\u021Bional"));
    // The width is 40 average characters of the field's own font, so it grows with the font
    // instead of being fixed in pixels.
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 40);
    // The buddy makes the label's mnemonic move the focus into this field.
    caption->setBuddy(field);
    layout->addWidget(caption);
    layout->addWidget(field);
    return field;
}

// Must be called after every field is added, because the buttons go last in the layout. The fixed
// size constraint holds the dialog at its layout's size hint, so the user cannot resize it. The
// dialog runs modally, and the result is true only when it was accepted.
bool RunWithButtons(QDialog& dialog, QVBoxLayout* layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuleaza"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

std::optional<QString> AskPersonName(QWidget* parent, const QString& offered)
{
    // The dialog lives on the stack and owns every widget placed through its layout. The fields'
    // text is read before the function returns and the dialog, with its fields, is destroyed.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PersoanaDialog1"));
    dialog.setWindowTitle(QStringLiteral("Salveaza PDF"));

    auto* layout = new QVBoxLayout(&dialog);
    QLineEdit* name = AddOptionalField(layout, QStringLiteral("&Numele sau codul persoanei (optional):"),
                                       QStringLiteral("Numele sau codul persoanei"),
                                       QStringLiteral("PersoanaEdit1"), offered);
    // The offered text starts selected, so typing replaces it while Enter keeps it.
    name->selectAll();
    // Cancel gives nullopt. OK gives the text, which may be empty because the field is optional,
    // so an empty name and a cancel stay distinct.
    if (!RunWithButtons(dialog, layout))
        return std::nullopt;
    return name->text();
}

std::optional<TKeepAnswer> AskPersonAndNote(QWidget* parent, const QString& offered,
                                            const QString& offeredNote)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PastreazaDialog1"));
    dialog.setWindowTitle(QStringLiteral("Pastreaza in registru"));
    dialog.setAccessibleName(QStringLiteral("P\u0103streaz\u0103 testul \u00een registru"));

    auto* layout = new QVBoxLayout(&dialog);
    QLineEdit* name = AddOptionalField(layout, QStringLiteral("&Numele sau codul persoanei (optional):"),
                                       QStringLiteral("Numele sau codul persoanei"),
                                       QStringLiteral("PersoanaEdit1"), offered);
    QLineEdit* note = AddOptionalField(layout, QStringLiteral("N&ota (optional):"),
                                       QStringLiteral("Nota"), QStringLiteral("NotaEdit1"), offeredNote);
    name->selectAll();
    // The focus starts in the name field, not the note, so only the name's selected text is
    // replaced by typing.
    name->setFocus(Qt::OtherFocusReason);
    if (!RunWithButtons(dialog, layout))
        return std::nullopt;
    // Both texts come back together, each possibly empty, or nothing at all when cancelled.
    return TKeepAnswer{name->text(), note->text()};
}

} // namespace tevrani
