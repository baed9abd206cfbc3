#pragma once

#include <QString>

#include <memory>

// An advisory lock (flock) on a file or folder, held while the object lives and released by the
// system when the process ends, however it ends. The lock file beside a private copy of the
// database is held shared by every process that has the copy open: "in use" means somebody holds
// it, so a lock file left behind by a crash does not count.
class TravaArquivo {
public:
    ~TravaArquivo();
    TravaArquivo(const TravaArquivo&) = delete;
    TravaArquivo& operator=(const TravaArquivo&) = delete;

    // Holds the file (created when missing) shared with other holders; waits while someone holds
    // it exclusively. Null when the file cannot be created or opened.
    static std::unique_ptr<TravaArquivo> compartilhada(const QString& caminho);
    // Holds the file or folder alone, waiting for the other holders to let go. Null when it cannot
    // be opened.
    static std::unique_ptr<TravaArquivo> exclusiva(const QString& caminho);
    // True when some open of the file (in this process or another) holds a lock on it.
    static bool emUso(const QString& caminho);

private:
    explicit TravaArquivo(int descritor) : m_descritor(descritor) {}
    int m_descritor;
};
