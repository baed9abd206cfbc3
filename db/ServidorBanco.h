#pragma once

// The database server of the server mode (several stations on one database).
class ServidorBanco {
public:
    virtual ~ServidorBanco() = default;
};
