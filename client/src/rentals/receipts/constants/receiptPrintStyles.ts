// The style sheet of a receipt printed through the browser: the page is as wide as the paper
// and as long as the receipt, and no block is split across pages.
export const RECEIPT_PRINT_STYLES = `
@page { size: 100% auto; margin: 0; }
body { width: calc(100% - 16px); padding: 0 8px; margin: 0; }
body * { page-break-inside: avoid; break-inside: avoid; page-break-after: avoid; break-after: avoid; }
`;
