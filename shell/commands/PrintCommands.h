#pragma once
// Print, Print Preview and Print Setup of the active graph window. They need the print right;
// the one printer of the program keeps the paper and orientation between them. It is made when
// first needed: making it loads the print system.
#include <memory>

class AppContext;
class CCommandActions;
class IFrameServices;
class IWindowArea;
class QPrinter;

class CPrintCommands {
public:
    CPrintCommands(IFrameServices& frame, IWindowArea& windows, AppContext& context);
    ~CPrintCommands();

    void Register(CCommandActions& commands);

    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    QPrinter& Printer();
    bool HasPrinter() const { return printer_ != nullptr; }

private:
    bool MayPrint() const;

    IFrameServices& frame_;
    IWindowArea& windows_;
    AppContext& context_;
    std::unique_ptr<QPrinter> printer_;
};
