#pragma once
#include <QWebEngineUrlSchemeHandler>

#include "app/EmbeddedFileTable.h"

// Answers every request on the application's origin from the embedded table.
class EmbeddedSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    EmbeddedSchemeHandler(const EmbeddedFileTable &table, QObject *parent = nullptr);

    // Must run before QApplication is created.
    static void registerScheme();

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    const EmbeddedFileTable &m_table;
};
