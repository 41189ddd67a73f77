export { GoodsCard } from './components/GoodsCard';
export { SalesPicker } from './components/SalesPicker';
export { goodsLines, saleLines, saleOffered } from './utils/saleLines';
